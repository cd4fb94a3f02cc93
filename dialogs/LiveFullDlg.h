#pragma once

#include "dialogs/NoticeDlg.h"

#include <functional>

namespace slots_kelvo {

// Tells the player that the tournament room is full: its picture and an
// OK button; OK, the close button and the back key close it and leave the
// player where they were.
class LiveFullDlg : public NoticeDlg {
public:
    // An autoreleased dialog, or null when its background is missing;
    // `onClosed` (may be empty) runs once when it leaves the scene.
    static LiveFullDlg* create(std::function<void()> onClosed = nullptr);
    ~LiveFullDlg() override = default;

private:
    LiveFullDlg() = default;
};

// Tells the player that a tournament room refused them with `code`: the
// room-full dialog for 514, a message otherwise. `onClosed` as above.
NoticeDlg* createRoomRefusedDlg(int code, std::function<void()> onClosed);

} // namespace slots_kelvo
