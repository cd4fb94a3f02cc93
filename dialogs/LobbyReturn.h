#pragma once

namespace slots_kelvo {

class SlotTheme;

// The way back through a fresh lobby loading, as the dialogs' reconnect and
// go-to-lobby buttons take it: every scene above the root one goes, then the
// loading flow logs in again and shows the lobby, or enters the machine
// again when one is given. Holds one reference to the machine, so a
// catalogue replaced while the dialog waits leaves it valid.
class LobbyReturn {
public:
    LobbyReturn(int lobbyValue, SlotTheme* theme);
    LobbyReturn(const LobbyReturn& other);
    LobbyReturn& operator=(const LobbyReturn& other);
    ~LobbyReturn();

    void operator()() const;

private:
    int lobbyValue;
    SlotTheme* theme;
};

} // namespace slots_kelvo
