// The gifts dialog's collect page: one row per gift, the game's system gift
// first, or an empty view that offers to send gifts or invite friends.
#include "friends/GiftLayer.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "friends/GiftItemLayout.h"
#include "friends/AvatarPhoto.h"
#include "social/PhotoLoaderEvent.h"
#include "state/Gift.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kPage = "bg_collect_gifts.png";
const char* const kEmptyPicture = "ic_empty_gift.png";
const engine::Size kListSize(1280, 690);
constexpr float kListY = 60;
// The empty view's picture sits above the middle, its two buttons below it.
constexpr float kEmptyPictureRise = 30;
constexpr float kEmptyButtonGap = 15;
constexpr float kEmptyButtonDrop = 20;

} // namespace

// Builds the page the first time togglePage needs it; the page pointer itself is the mark that it
// exists, so later calls return at once and the rows stay as they were.
void GiftLayer::initCollectGiftIfNeed() {
    if (collectPageLayout) {
        return;
    }
    collectPageLayout = addPage(kPage);
    giftRowList = engine::ListView::create();
    giftRowList->setBounceEnabled(true);
    giftRowList->setContentSize(kListSize);
    // Anchored at the middle of its lower edge, so kListY is the gap below the list.
    giftRowList->setAnchorPoint(engine::Vec2(0.5f, 0));
    giftRowList->setPosition(background->getContentSize().width / 2, kListY);
    collectPageLayout->addChild(giftRowList);
    // Needs both the page and the list: the rows go into the list, the empty view into the page.
    initGiftPage();
}

// Fills the list from the player's gifts, or hides it and shows the empty view. Rows are appended
// without clearing the list, so it expects a new, empty one.
void GiftLayer::initGiftPage() {
    SlotsController* controller = SlotsController::getInstance();
    const engine::Vector<Gift*> gifts = controller->getGifts();
    Gift* systemGift = controller->hasSystemGift() ? controller->getSystemGift() : nullptr;
    if (gifts.empty() && !systemGift) {
        // updateGiftList reads this flag to tell that there are no rows to mark.
        giftRowList->setVisible(false);
        buildEmptyView();
        return;
    }
    giftRowList->setVisible(true);
    std::vector<Gift*> shown;
    if (systemGift) {
        // First in the list, where onCollectSystemGiftCallback looks for it.
        shown.push_back(systemGift);
    }
    shown.insert(shown.end(), gifts.begin(), gifts.end());
    for (Gift* gift : shown) {
        // The row only reports presses; the dialog does the work in giftBack and collect. A row
        // that can't be made is left out and the others still appear.
        GiftItemLayout* row = GiftItemLayout::create(
            ROW_WIDTH, ROW_HEIGHT, [this](Gift* given) { giftBack(given); }, [this](Gift* given) { collect(given); });
        if (row) {
            row->setGift(gift);
            giftRowList->pushBackCustomItem(row);
        }
    }
    if (emptyGiftLayout) {
        emptyGiftLayout->setVisible(false);
    }
}

void GiftLayer::buildEmptyView() {
    if (emptyGiftLayout) {
        return;
    }
    const engine::Size frame = background->getContentSize();
    emptyGiftLayout = engine::Layout::create();
    emptyGiftLayout->setContentSize(frame);
    emptyGiftLayout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    emptyGiftLayout->setPosition(frame.width / 2, frame.height / 2);
    collectPageLayout->addChild(emptyGiftLayout);
    float pictureHeight = 0;
    if (engine::Sprite* picture = engine::Sprite::create(kEmptyPicture)) {
        picture->setPosition(frame.width / 2, frame.height / 2 + kEmptyPictureRise);
        emptyGiftLayout->addChild(picture);
        pictureHeight = picture->getContentSize().height;
    }
    // The picture's half height is taken from the frame's middle, not from the raised picture.
    // With a frame 800 high and a picture 200 high the tops are at 400 - 100 - 20 = 280, which is
    // 50 below the picture's lower edge at 330. Without a picture they are at 380.
    const float buttonsTop = frame.height / 2 - pictureHeight / 2 - kEmptyButtonDrop;
    auto* buttons = engine::Menu::create();
    buttons->setPosition(engine::Vec2::ZERO);
    emptyGiftLayout->addChild(buttons);
    if (auto* send = engine::MenuItemImage::create("bt_send_gift_nor.png", "bt_send_gift_hl.png", [this](engine::Ref*) {
            // Set before the call, because togglePage shows whichever page this flag names.
            onSendPage = true;
            togglePage();
        })) {
        // Hung by its upper right corner, and the invite button by its upper left, so the two stay
        // 30 apart whatever their widths.
        send->setAnchorPoint(engine::Vec2(1, 1));
        send->setPosition(frame.width / 2 - kEmptyButtonGap, buttonsTop);
        buttons->addChild(send);
    }
    if (auto* inviteItem = engine::MenuItemImage::create("bt_invite_friends_nor.png", "bt_invite_friends_hl.png",
                                                         [this](engine::Ref*) { invite(); })) {
        inviteItem->setAnchorPoint(engine::Vec2(0, 1));
        inviteItem->setPosition(frame.width / 2 + kEmptyButtonGap, buttonsTop);
        buttons->addChild(inviteItem);
    }
}

// Gives the rows in list order, and an empty result before the collect page is built, so the reply
// and photo handlers can run at any stage.
std::vector<GiftItemLayout*> GiftLayer::rows() const {
    std::vector<GiftItemLayout*> found;
    if (giftRowList) {
        for (engine::Widget* item : giftRowList->getItems()) {
            if (auto* row = dynamic_cast<GiftItemLayout*>(item)) {
                found.push_back(row);
            }
        }
    }
    return found;
}

// Marks the rows of senders who have already had a gift back. togglePage calls it on each switch
// to the collect page, which picks up ids added while the send page was showing.
void GiftLayer::updateGiftList() {
    if (!giftRowList || !giftRowList->isVisible()) {
        return;
    }
    for (GiftItemLayout* row : rows()) {
        const std::string& sender = row->getGift()->senderFacebookId;
        // A gift without a sender id is passed over, so it can't match an empty entry in
        // giftedIds.
        if (!sender.empty() && std::find(giftedIds.begin(), giftedIds.end(), sender) != giftedIds.end()) {
            row->setGiftedBack();
        }
    }
}

// Completes what setGift began for senders whose photo was not stored yet.
void GiftLayer::onPhotoDownloaded(engine::EventCustom* event) {
    auto* photo = dynamic_cast<vorn::facebook::PhotoLoaderEvent*>(event);
    if (!photo || photo->getUid().empty()) {
        return;
    }
    const std::string& uid = photo->getUid();
    for (GiftItemLayout* row : rows()) {
        // No stop at the first match: one friend may have sent several gifts, each with its own
        // row.
        if (row->getGift()->senderFacebookId == uid) {
            row->setPeopleAvatar(storedPhoto(uid));
        }
    }
}

} // namespace slots_kelvo
