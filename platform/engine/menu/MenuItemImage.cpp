/*
 * Builds a menu item from up to three names by turning each into a sprite and passing the sprites
 * on to the base class. Both public ways of creating an item go through make(), which differs only
 * in the source it is given, and then through initWithNames(). Showing the right sprite for each
 * state is left to MenuItemSprite.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::make(Source source, const std::string& normal, const std::string& selected,
                                   const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithNames(source, normal, selected, disabled, std::move(callback))) {
        // A failed item was never autoreleased, so its reference is given up here.
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return make(Source::PICTURE, normal, selected, disabled, std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                         const std::string& disabled, Callback callback) {
    return make(Source::SPRITE_FRAME, normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::initWithNames(Source source, const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Callback callback) {
    // Needed for the log line: the lambda below gives null for an empty name without a word.
    if (normal.empty()) {
        log("menu", "an image menu item needs a normal picture name");
        return false;
    }
    auto sprite = [source](const std::string& name) -> Node* {
        if (name.empty()) {
            return nullptr;
        }
        return source == Source::PICTURE ? Sprite::create(name) : Sprite::createWithSpriteFrameName(name);
    };
    // A missing normal picture was logged by the sprite: no item without it.
    Node* normalImage = sprite(normal);
    // The && stops before the other two sprites are made when the normal one is missing. Either of
    // those may be null.
    return normalImage && initWithNormalSprite(normalImage, sprite(selected), sprite(disabled), std::move(callback));
}

} // namespace engine
