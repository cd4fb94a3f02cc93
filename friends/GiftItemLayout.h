#pragma once

#include "engine/ui/Layout.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class MenuItemImage;
class Ref;
class Sprite;
class Texture2D;
} // namespace engine

namespace slots_kelvo {

class Gift;

// One row of the gifts dialog's collect page: the sender's photo and name,
// the gift's description, a collect button and a gift-back button. The row
// talks to no server: its buttons call the two actions it was made with,
// and the dialog marks them done (collected, gifted back) once the server
// agrees; a button done no longer reacts. The row holds one reference to
// its gift, so a gift that leaves the player's list stays valid for as long
// as its row is there. Engine thread only.
class GiftItemLayout : public engine::Layout {
public:
    using GiftAction = std::function<void(Gift* gift)>;

    static constexpr float MARGIN = 15;
    static constexpr float AVATAR_SIZE = 128;

    // An autoreleased row of that size, or null without its collect button.
    static GiftItemLayout* create(float width, float height, GiftAction giftBack, GiftAction collect);
    ~GiftItemLayout() override;

    // Binds the row to `gift` (held) and shows it: the game's own gift with
    // its mascot and no gift-back button; a friend's with the stored photo
    // (or a download of it) and a gift-back button when the player's level
    // allows sending that kind.
    void setGift(Gift* gift);
    Gift* getGift() const { return rowGift; }
    // The photo, shown AVATAR_SIZE wide; null is ignored.
    void setPeopleAvatar(engine::Texture2D* texture);
    void setPeopleAvatar(const std::string& pictureName);
    void setCollected();
    void setGiftedBack();

    engine::Sprite* getSenderAvatar() const { return senderAvatar; }
    engine::Label* getSenderNameLabel() const { return senderNameLabel; }
    engine::Label* getGiftDescLabel() const { return giftDescLabel; }
    // Null when its picture is missing.
    engine::MenuItemImage* getGiftBackButton() const { return giftBackButton; }
    engine::MenuItemImage* getCollectButton() const { return collectButton; }

    using engine::Layout::init;

private:
    GiftItemLayout() = default;
    bool init(float width, float height, GiftAction giftBack, GiftAction collect);
    void onButton(engine::Ref* sender);

    Gift* rowGift = nullptr;
    engine::Sprite* senderAvatar = nullptr;
    engine::Label* senderNameLabel = nullptr;
    engine::Label* giftDescLabel = nullptr;
    engine::MenuItemImage* giftBackButton = nullptr;
    engine::MenuItemImage* collectButton = nullptr;
    GiftAction giftBackAction;
    GiftAction collectAction;
};

} // namespace slots_kelvo
