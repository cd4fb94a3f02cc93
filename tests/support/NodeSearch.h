#pragma once

#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"

#include <string>

// Finds what a screen shows by the names of its pictures, depth first.
namespace node_search {

// The first sprite below `root` showing the picture `name`, or null.
inline engine::Sprite* findPicture(engine::Node* root, const std::string& name) {
    for (engine::Node* child : root->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getPictureName() == name) {
            return sprite;
        }
        if (engine::Sprite* found = findPicture(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The first menu item below `root` whose normal picture is `name`, or null.
inline engine::MenuItemSprite* findButton(engine::Node* root, const std::string& name) {
    for (engine::Node* child : root->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(child);
        auto* normal = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        if (normal && normal->getPictureName() == name) {
            return item;
        }
        if (engine::MenuItemSprite* found = findButton(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace node_search
