/*
 * Builds a dialog the player cannot dismiss, with an exit button on the left and a reconnect
 * button on the right below a picture. create hands back null when init fails. The buttons hang
 * from the picture's bottom edge, so the picture has to be placed before they are.
 */
#include "dialogs/Kicked.h"

#include "dialogs/ConnectionButtons.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

constexpr float kButtonInset = 420;
constexpr float kMessageAboveCentre = 50;
// The buttons' centres below the message's bottom edge.
constexpr float kButtonsBelowMessage = 150;

} // namespace

Kicked* Kicked::create(int lobbyValue, SlotTheme* theme) {
    auto* dialog = new Kicked();
    return engine::autoreleasedOrNull(dialog, dialog->init(lobbyValue, theme));
}

bool Kicked::init(int lobbyValue, SlotTheme* theme) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    closable = false;
    setCloseItemVisible(false);
    const engine::Size frame = background->getContentSize();

    // Made before anything is added: without a close button or back key, these two are the only
    // ways on, so an incomplete pair fails init.
    const ConnectionButtons buttons = ConnectionButtons::create(this, lobbyValue, theme);
    if (!buttons.isComplete()) {
        return false;
    }
    const float messageBottom =
        addPicture("ic_log_on_multidevices.png", engine::Vec2(frame.width / 2, frame.height / 2 + kMessageAboveCentre));
    // With the message's bottom edge at y 300, both buttons are centred at y 150.
    const float buttonY = messageBottom - kButtonsBelowMessage;
    buttons.exit->setPosition(kButtonInset, buttonY);
    menu->addChild(buttons.exit);
    buttons.reconnect->setPosition(frame.width - kButtonInset, buttonY);
    menu->addChild(buttons.reconnect);
    return true;
}

} // namespace slots_kelvo
