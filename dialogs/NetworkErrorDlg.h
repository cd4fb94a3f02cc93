#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

class SlotTheme;

// Tells the player that the connection to the server was lost; its only ways
// on are reconnect (a lobby loading that logs in again and returns to the
// machine, if any) and leaving the game. No close button, and the back key
// does nothing. Openers add it with tag 100000 at z 18, only when none is there.
class NetworkErrorDlg : public DialogLayer {
public:
    // An autoreleased dialog whose reconnect returns with `lobbyValue` and the
    // machine (or null), holding one reference to it; null when its
    // background picture is missing.
    static NetworkErrorDlg* create(int lobbyValue, SlotTheme* theme);
    ~NetworkErrorDlg() override = default;

    using DialogLayer::init;
    virtual bool init(int lobbyValue, SlotTheme* theme);

private:
    NetworkErrorDlg() = default;
};

} // namespace slots_kelvo
