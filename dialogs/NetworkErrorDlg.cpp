/*
 * Builds a dialog the player cannot dismiss, with reconnect on the right, exit on the left and the
 * connection picture above them. Here the button row is fixed and the picture is placed from it.
 */
#include "dialogs/NetworkErrorDlg.h"

#include "dialogs/ConnectionButtons.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

constexpr float kButtonInset = 420;
constexpr float kButtonY = 125;
// The message's bottom edge above the buttons' centres.
constexpr float kMessageAboveButtons = 95;

} // namespace

NetworkErrorDlg* NetworkErrorDlg::create(int lobbyValue, SlotTheme* theme) {
    auto* dialog = new NetworkErrorDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init(lobbyValue, theme));
}

bool NetworkErrorDlg::init(int lobbyValue, SlotTheme* theme) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    setCloseItemVisible(false);
    closable = false;
    const engine::Size frame = background->getContentSize();

    const ConnectionButtons buttons = ConnectionButtons::create(this, lobbyValue, theme);
    // With closing disabled, an incomplete pair of buttons could leave the player without a way
    // on, so init fails.
    if (!buttons.isComplete()) {
        return false;
    }
    buttons.reconnect->setPosition(frame.width - kButtonInset, kButtonY);
    menu->addChild(buttons.reconnect);
    buttons.exit->setPosition(kButtonInset, kButtonY);
    menu->addChild(buttons.exit);

    // Anchored at its bottom middle, so its lower edge is at y 125 + 95 = 220 and a taller picture
    // grows upwards, away from the buttons.
    addPicture("ic_connection_lost.png", engine::Vec2(frame.width / 2, kButtonY + kMessageAboveButtons),
               engine::Vec2(0.5f, 0));
    return true;
}

} // namespace slots_kelvo
