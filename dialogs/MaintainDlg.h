#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

// Tells the player that the server is under maintenance; its OK button ends
// the game. Not closable: no close button, and the back key does nothing.
class MaintainDlg : public DialogLayer {
public:
    // An autoreleased dialog, or null when its background picture is missing.
    static MaintainDlg* create();
    ~MaintainDlg() override = default;

    using DialogLayer::init;
    bool init() override;

private:
    MaintainDlg() = default;
};

} // namespace slots_kelvo
