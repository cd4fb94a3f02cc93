#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

// Asks whether the player wants to leave the game: yes ends it, keep playing
// and the back key close the dialog. No close button.
class ExitDlg : public DialogLayer {
public:
    // An autoreleased dialog, or null when its background picture is missing.
    static ExitDlg* create();
    ~ExitDlg() override = default;

    using DialogLayer::init;
    bool init() override;

private:
    ExitDlg() = default;
};

} // namespace slots_kelvo
