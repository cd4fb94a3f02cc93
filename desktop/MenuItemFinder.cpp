/*
 * Picks the menu item that an automatic press should aim at. A MenuItemQuery holds one criterion,
 * findTouchableItem walks the shown tree and keeps an item that both matches it and passes
 * pressable, and worldCentre gives the world point in the middle of a node.
 */
#include "desktop/MenuItemFinder.h"

#include "engine/math/AffineTransform.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"

namespace desktop {

namespace {

// The item must be a direct child of a Menu, since only its parent is looked at. A transform that
// cannot be inverted, as with a scale of 0, leaves no way to map a touch back into the item.
bool pressable(const engine::MenuItem& item, const engine::AffineTransform& toWorld) {
    const auto* menu = dynamic_cast<const engine::Menu*>(item.getParent());
    const engine::Size& size = item.getContentSize();
    return item.isEnabled() && menu && menu->isEnabled() && toWorld.isInvertible() && size.width > 0 &&
           size.height > 0;
}

} // namespace

MenuItemQuery MenuItemQuery::byTag(int tag) {
    return MenuItemQuery(Kind::TAG, tag, std::string());
}

MenuItemQuery MenuItemQuery::byName(const std::string& name) {
    return MenuItemQuery(Kind::NAME, 0, name);
}

MenuItemQuery MenuItemQuery::byPicture(const std::string& pictureName) {
    return MenuItemQuery(Kind::PICTURE, 0, pictureName);
}

bool MenuItemQuery::matches(const engine::MenuItem& item) const {
    switch (_kind) {
    case Kind::TAG:
        return item.getTag() == _tag;
    case Kind::NAME:
        return item.getName() == _text;
    case Kind::PICTURE: {
        const auto* sprites = dynamic_cast<const engine::MenuItemSprite*>(&item);
        // An item of another class, or one whose normal image is missing or not a Sprite, leaves
        // look null and does not match.
        const auto* look = sprites ? dynamic_cast<const engine::Sprite*>(sprites->getNormalImage()) : nullptr;
        return look && look->getPictureName() == _text;
    }
    }
    return false;
}

engine::MenuItem* findTouchableItem(engine::Node* root, const MenuItemQuery& query) {
    engine::MenuItem* found = nullptr;
    if (!root) {
        return found;
    }
    // Hidden subtrees are not visited; the visit's order is the drawing order.
    root->visit([&](engine::Node* node, const engine::AffineTransform& toWorld) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        // Checking pressable before recording keeps a disabled match drawn on top from replacing a
        // usable one below it.
        if (item && query.matches(*item) && pressable(*item, toWorld)) {
            found = item;
        }
    });
    return found;
}

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

} // namespace desktop
