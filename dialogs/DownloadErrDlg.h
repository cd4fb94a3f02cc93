#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

class SlotTheme;

// Tells the player that a machine's package was not stored or not unpacked.
// Go to lobby leaves for a fresh lobby loading (the dialog goes with the
// replaced scene); try again posts MSG_RETRY_DOWNLOAD (no object) for the
// machine loading and closes the dialog. Not closable: no close button, and
// the back key does nothing.
class DownloadErrDlg : public DialogLayer {
public:
    static constexpr const char* MSG_RETRY_DOWNLOAD = "MSG_RETRY_DOWNLOAD";

    // An autoreleased dialog, or null when its background picture is missing.
    // `unzipFailed` picks the message: the package could not be unpacked, or
    // (false) not stored. The machine is not used: go to lobby returns with
    // `lobbyValue` and no machine.
    static DownloadErrDlg* create(SlotTheme* theme, int lobbyValue, bool unzipFailed);
    ~DownloadErrDlg() override = default;

    using DialogLayer::init;
    virtual bool init(SlotTheme* theme, int lobbyValue, bool unzipFailed);

private:
    DownloadErrDlg() = default;
};

} // namespace slots_kelvo
