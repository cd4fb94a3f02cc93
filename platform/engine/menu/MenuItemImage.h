#pragma once

#include "engine/menu/MenuItemSprite.h"

#include <string>

namespace engine {

// A sprite menu item whose three images are sprites made from picture names
// or from sprite-frame names. An empty name means no image for that state,
// and so does a picture that makes no sprite (see Sprite and
// PlaceholderArt.h); without its normal image there is no item.
class MenuItemImage : public MenuItemSprite {
public:
    // Returns an autoreleased item, or nullptr when the normal name is empty
    // or its picture makes no sprite.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
    // The same from names in the sprite-frame cache.
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled = "",
                                                     Callback callback = nullptr);

    enum class Source { PICTURE, SPRITE_FRAME };
    virtual bool initWithNames(Source source, const std::string& normal, const std::string& selected,
                               const std::string& disabled, Callback callback);

protected:
    MenuItemImage() = default;

private:
    static MenuItemImage* make(Source source, const std::string& normal, const std::string& selected,
                               const std::string& disabled, Callback callback);
};

} // namespace engine
