#pragma once

#include "app/DialogLayer.h"

#include <functional>

namespace slots_kelvo {

// Offers the download of a machine whose package is missing or outdated,
// showing the machine's picture. Its download button runs the opener's
// callback and closes the dialog; the close button and the back key close it
// without downloading (running the cancel callback, if any).
class DownloadThemeDlg : public DialogLayer {
public:
    // An autoreleased dialog showing `pictureName` (the machine's lobby
    // icon), or null when that picture or the background is missing. The
    // dialog owns its copy of `onDownload`, which may be empty.
    static DownloadThemeDlg* create(const char* pictureName, std::function<void()> onDownload);
    ~DownloadThemeDlg() override = default;

    using DialogLayer::init;
    virtual bool init(const char* pictureName);

private:
    DownloadThemeDlg() = default;
    void onDownloadButton();

    std::function<void()> downloadCallback;
};

} // namespace slots_kelvo
