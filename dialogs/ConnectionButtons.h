#pragma once

namespace engine {
class MenuItemImage;
} // namespace engine

namespace slots_kelvo {

class DialogLayer;
class SlotTheme;

// The only two ways on from a dialog that says the server is out of reach.
// Both are autoreleased menu items for the dialog's menu, without a disabled
// picture or a press sound; null when their pictures are missing, and a
// dialog without both is not made.
struct ConnectionButtons {
    // Back to the root scene and a new lobby loading with `lobbyValue` and the
    // machine, then `exit(true)` on the dialog.
    engine::MenuItemImage* reconnect;
    // Ends the game; the dialog stays shown.
    engine::MenuItemImage* exit;

    bool isComplete() const { return reconnect && exit; }

    // `dialog` owns the buttons (they live in its menu); the machine is held
    // by the reconnect button.
    static ConnectionButtons create(DialogLayer* dialog, int lobbyValue, SlotTheme* theme);
};

} // namespace slots_kelvo
