/*
 * Lays out one gift row and passes its button presses to the dialog. init places the widgets
 * without content, setGift then binds a gift and fills them in, and the setters change a row that
 * is already on show. Both buttons share one handler, which compares the sender to pick the
 * action. The avatar, the labels and the gift-back button may be absent, so they are checked
 * before use; the collect button is required.
 */
#include "friends/GiftItemLayout.h"

#include "app/ScrollableMenu.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "friends/AvatarPhoto.h"
#include "state/Gift.h"
#include "state/GiftKinds.h"
#include "state/Me.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kSystemGiftAvatar = "ic_rova.png";
const char* const kFont = "arial.ttf";
constexpr float kNameFontSize = 42;
constexpr float kDescFontSize = 36;
// Above and below the avatar's middle.
constexpr float kNameRise = 30;
constexpr float kDescDrop = 20;

// Whether the player may send a gift of that kind back; kinds the send
// page does not make need no level.
bool mayGiveBack(const Gift& gift) {
    const GiftKind* kind = giftKindOf(gift.objType);
    const Me* me = SlotsController::getInstance()->getMe();
    // With no player loaded the level counts as 0, so a kind with a minimum of 5 is refused then,
    // as it is at level 4.
    return !kind || (me ? me->xpLevel : 0) >= kind->minLevel;
}

engine::Label* addLabel(engine::Node* row, float fontSize, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF("", kFont, fontSize);
    if (label) {
        // Anchored at the left edge, so names of different lengths start at the same x.
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(at);
        row->addChild(label);
    }
    return label;
}

} // namespace

GiftItemLayout* GiftItemLayout::create(float width, float height, GiftAction giftBack, GiftAction collect) {
    auto* row = new GiftItemLayout();
    return engine::autoreleasedOrNull(row, row->init(width, height, std::move(giftBack), std::move(collect)));
}

GiftItemLayout::~GiftItemLayout() {
    // Gives back the reference setGift took; a row that was never bound has none.
    if (rowGift) {
        rowGift->release();
    }
}

bool GiftItemLayout::init(float width, float height, GiftAction giftBack, GiftAction collect) {
    if (!engine::Layout::init()) {
        return false;
    }
    giftBackAction = std::move(giftBack);
    collectAction = std::move(collect);
    setContentSize(engine::Size(width, height));

    senderAvatar = engine::Sprite::create(kDefaultAvatar);
    if (senderAvatar) {
        senderAvatar->setContentSize(engine::Size(AVATAR_SIZE, AVATAR_SIZE));
        senderAvatar->setAnchorPoint(engine::Vec2(0, 0.5f));
        senderAvatar->setPosition(MARGIN, height / 2);
        addChild(senderAvatar);
    }
    // Placed by the avatar's size, whatever the row's height.
    const float textX = AVATAR_SIZE + 2 * MARGIN;
    // With an avatar of 128 and a margin of 15 the text starts at x 158, the name at y 64 + 30 =
    // 94 and the description at 64 - 20 = 44.
    senderNameLabel = addLabel(this, kNameFontSize, engine::Vec2(textX, AVATAR_SIZE / 2 + kNameRise));
    giftDescLabel = addLabel(this, kDescFontSize, engine::Vec2(textX, AVATAR_SIZE / 2 - kDescDrop));

    const auto pressed = [this](engine::Ref* sender) { onButton(sender); };
    // The third picture is for the disabled state, which setCollected switches to.
    collectButton = engine::MenuItemImage::create("bt_collect_nor.png", "bt_collect_hl.png", "ic_gift_collected.png",
                                                  pressed);
    if (!collectButton) {
        return false;
    }
    collectButton->setAnchorPoint(engine::Vec2(1, 0.5f));
    collectButton->setPosition(width - MARGIN, height / 2);
    engine::Vector<engine::MenuItem*> items;
    items.pushBack(collectButton);
    giftBackButton = engine::MenuItemImage::create("bt_giftback_nor.png", "bt_giftback_hl.png",
                                                   "ic_gift_giftedback.png", pressed);
    if (giftBackButton) {
        giftBackButton->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Leaves two margins between the buttons. In a row 1000 wide with a collect button of 200,
        // that button covers 785 to 985 and this one ends at 755.
        giftBackButton->setPosition(width - 3 * MARGIN - collectButton->getContentSize().width, height / 2);
        items.pushBack(giftBackButton);
    }
    ScrollableMenu* menu = ScrollableMenu::createWithArray(items);
    if (!menu) {
        return false;
    }
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    return true;
}

void GiftItemLayout::onButton(engine::Ref* sender) {
    // A press before setGift has nothing to act on.
    if (!rowGift) {
        return;
    }
    const GiftAction& action = sender == collectButton ? collectAction : giftBackAction;
    if (action) {
        action(rowGift);
    }
}

// Replaces the bound gift. Null only lets go of the old one and leaves the pictures and texts as
// they are.
void GiftItemLayout::setGift(Gift* gift) {
    if (gift) {
        // Taken before the old reference is released: if the same gift is set again and the row
        // holds its last reference, the other order would destroy it.
        gift->retain();
    }
    if (rowGift) {
        rowGift->release();
    }
    rowGift = gift;
    if (!gift) {
        return;
    }
    // The id -1 marks the game's own gift, which has no sender to give back to.
    if (gift->id == -1) {
        setPeopleAvatar(kSystemGiftAvatar);
        if (giftBackButton) {
            giftBackButton->setVisible(false);
        }
    } else {
        if (engine::Texture2D* photo = storedPhoto(gift->senderFacebookId)) {
            setPeopleAvatar(photo);
        } else {
            // The default avatar from init stays until GiftLayer::onPhotoDownloaded delivers the
            // picture.
            fetchPhoto(gift->senderFacebookId);
        }
        if (giftBackButton) {
            giftBackButton->setVisible(mayGiveBack(*gift));
        }
    }
    if (senderNameLabel) {
        senderNameLabel->setString(gift->senderFacebookName);
    }
    if (giftDescLabel) {
        giftDescLabel->setString(gift->desc);
    }
}

// showPhoto does the checks, so a missing texture or avatar leaves the row unchanged.
void GiftItemLayout::setPeopleAvatar(engine::Texture2D* texture) { showPhoto(senderAvatar, texture, AVATAR_SIZE); }

void GiftItemLayout::setPeopleAvatar(const std::string& pictureName) {
    if (senderAvatar) {
        senderAvatar->setTexture(pictureName);
    }
}

// No check needed: init fails without this button, so a created row has it.
void GiftItemLayout::setCollected() { collectButton->setEnabled(false); }

void GiftItemLayout::setGiftedBack() {
    if (giftBackButton) {
        giftBackButton->setEnabled(false);
    }
}

} // namespace slots_kelvo
