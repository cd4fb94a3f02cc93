/*
 * Makes the two buttons of a connection dialog and ties each to its action; placing them and
 * checking isComplete() is left to the caller.
 */
#include "dialogs/ConnectionButtons.h"

#include "app/DialogLayer.h"
#include "dialogs/LobbyReturn.h"
#include "engine/menu/MenuItemImage.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

ConnectionButtons ConnectionButtons::create(DialogLayer* dialog, int lobbyValue, SlotTheme* theme) {
    // Captured by value below, since this local is gone by the time the button is pressed.
    LobbyReturn toLobby(lobbyValue, theme);
    ConnectionButtons buttons;
    buttons.reconnect = engine::MenuItemImage::create("bt_reconnect_nor.png", "bt_reconnect_hl.png",
                                                      [dialog, toLobby](engine::Ref*) {
                                                          toLobby();
                                                          dialog->exit(true);
                                                      });
    buttons.exit = engine::MenuItemImage::create("bt_exit_nor.png", "bt_exit_hl.png", [](engine::Ref*) {
        SlotsController::getInstance()->endGame();
    });
    return buttons;
}

} // namespace slots_kelvo
