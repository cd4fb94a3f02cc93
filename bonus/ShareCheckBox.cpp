/*
 * Draws a share check box as a fixed picture plus an optional button that reports presses to the
 * game. The box stores no checked state, so the game has to call one of the show functions after
 * its flag changes.
 */
#include "bonus/ShareCheckBox.h"

#include "bonus/BonusGame.h"
#include "bonus/BonusNodes.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

engine::Sprite* ShareCheckBox::addOutline(engine::Node* parent, const engine::Vec2& at, int z) const {
    return parent ? addPicture(parent, unticked, at, z) : nullptr;
}

engine::MenuItemImage* ShareCheckBox::addButton(BonusGame* game, engine::Menu* menu, const engine::Vec2& at) const {
    if (!game || !menu || !BonusGame::socialSessionOpen()) {
        return nullptr;
    }
    // The callback holds the bare game pointer, so the game has to outlive the button. The tag
    // given below is what showCheckedIn searches for.
    auto* button = engine::MenuItemImage::create(unticked, "", [game](engine::Ref*) { game->onShareToggled(); });
    if (button) {
        button->setPosition(at);
        menu->addChild(button, 0, itemTag);
    }
    return button;
}

void ShareCheckBox::showChecked(engine::Node* button, bool checked) const {
    setItemPicture(button, checked ? ticked : unticked);
}

void ShareCheckBox::showCheckedIn(engine::Node* menu, bool checked) const {
    setItemPicture(menu, itemTag, checked ? ticked : unticked);
}

} // namespace slots_kelvo
