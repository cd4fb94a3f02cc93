#pragma once

#include <string>

namespace slots_kelvo {

// The analytics facade. This build reports nothing: every operation is empty.
class UmengClient {
public:
    UmengClient() = delete;

    // One analytics event `id` with its `label`.
    static void event(const std::string& /*id*/, const std::string& /*label*/) {}
    // The end-of-game report.
    static void end() {}
};

} // namespace slots_kelvo
