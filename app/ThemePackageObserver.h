#pragma once

#include "app/ThemePackageError.h"

namespace slots_kelvo {

// Receives what a ThemePackageDownloader reports, always on the engine
// thread: progress percentages, then one error or one success per attempt.
// The base versions do nothing.
class ThemePackageObserver {
public:
    virtual ~ThemePackageObserver() = default;

    virtual void onError(ThemePackageError /*error*/) {}
    // Whole percentage of the archive received, 0 to 100.
    virtual void onProgress(int /*percent*/) {}
    // The package is installed and its version recorded.
    virtual void onSuccess() {}
};

} // namespace slots_kelvo
