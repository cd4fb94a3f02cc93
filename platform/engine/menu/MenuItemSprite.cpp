/*
 * Holds up to three child nodes and keeps at most one of the slots' nodes visible. The setters go
 * through replaceImage(), and state changes go through the overrides; both end in
 * updateImagesVisibility(), which works out the visible node afresh from the current state.
 */
#include "engine/menu/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, std::move(callback))) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) {
        log("menu", "a sprite menu item needs a normal image");
        return false;
    }
    // The base is set up before the setters attach children and read the item's state.
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Removing and re-adding the same node could destroy it, since the tree may hold its only
    // reference.
    if (slot == image) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    // Also needed after a removal: if the selected node goes while pressed, the normal one must
    // reappear.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image);
    // Runs even when the node is unchanged, so setting it again picks up a new size. Null keeps
    // the old size.
    if (image) {
        setContentSize(image->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabledImage, image);
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base call comes first because the update reads the new state back.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled wins over selected: a pressed but disabled item without a disabled node shows the
    // normal one, not the selected one.
    Node* shown = _normalImage;
    if (!isEnabled() && _disabledImage) {
        shown = _disabledImage;
    } else if (isEnabled() && isSelected() && _selectedImage) {
        shown = _selectedImage;
    }
    for (Node* image : {_normalImage, _selectedImage, _disabledImage}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
