#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

// Asks the player to take a newer version of the app: its button opens the
// app's store page and leaves the dialog open. When the dialog leaves the
// scene, whatever way, it posts MSG_SHOW_FB_DLG (no object) so the lobby can
// show its social-connect tip.
class UpgradeDlg : public DialogLayer {
public:
    static constexpr const char* MSG_SHOW_FB_DLG = "MSG_SHOW_FB_DLG";

    // An autoreleased dialog, or null when its background picture is missing.
    // A dialog made not closable has no close button and ignores the back
    // key: it stays until the app is left.
    static UpgradeDlg* create(bool closable);
    ~UpgradeDlg() override = default;

    using DialogLayer::init;
    virtual bool init(bool closable);
    void onExit() override;

private:
    UpgradeDlg() = default;
};

} // namespace slots_kelvo
