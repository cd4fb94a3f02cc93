/*
 * Helpers that accept missing nodes, so that callers can lay out a bar without testing each
 * picture. addMenu filters its items through presentItems, but its parent must not be null.
 */
#include "play/BarNodes.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace BarNodes {

engine::Sprite* panelSprite(const char* name) {
    engine::Sprite* sprite = engine::Sprite::create(name);
    return sprite ? sprite : engine::Sprite::create();
}

float widthOf(const engine::Node* node) {
    return node ? node->getContentSize().width : 0;
}

float heightOf(const engine::Node* node) {
    return node ? node->getContentSize().height : 0;
}

void place(engine::Node* node, engine::Vec2 anchor, float x, float y) {
    if (node) {
        node->setAnchorPoint(anchor);
        node->setPosition(x, y);
    }
}

// Given a, null, b it returns a, b, so an index in the result need not match the one in the list.
engine::Vector<engine::MenuItem*> presentItems(std::initializer_list<engine::MenuItem*> items) {
    engine::Vector<engine::MenuItem*> present;
    for (engine::MenuItem* item : items) {
        if (item) {
            present.pushBack(item);
        }
    }
    return present;
}

engine::Menu* addMenu(engine::Node* parent, std::initializer_list<engine::MenuItem*> items, int z, int tag) {
    engine::Menu* menu = engine::Menu::createWithArray(presentItems(items));
    // With the menu at (0, 0), the items can be placed in the parent's coordinates.
    menu->setPosition(0, 0);
    parent->addChild(menu, z, tag);
    return menu;
}

} // namespace BarNodes

} // namespace slots_kelvo
