#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"

#include <functional>
#include <string>
#include <utility>

// Menus of plain items for the automatic player's tests: no pictures, a
// size of their own, and an action when pressed.
namespace stand_in_menus {

// A menu at (0, 0) added to `parent`.
inline engine::Menu* menuIn(engine::Node* parent) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    parent->addChild(menu);
    return menu;
}

// An item of `size` centred at `at` in `menu`.
inline engine::MenuItem* itemIn(engine::Menu* menu, int tag, const std::string& name, engine::Vec2 at,
                                std::function<void()> pressed, engine::Size size = engine::Size(120, 60)) {
    engine::MenuItem* item = engine::MenuItem::create([pressed = std::move(pressed)](engine::Ref*) { pressed(); });
    item->setTag(tag);
    item->setName(name);
    item->setContentSize(size);
    item->setPosition(at);
    menu->addChild(item);
    return item;
}

} // namespace stand_in_menus
