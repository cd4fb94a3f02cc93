// The gifts dialog's send page: the five gift kinds, each from its level,
// or the connect offer without a social session.
#include "friends/GiftLayer.h"

#include "app/SocialSession.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "friends/PeopleLayer.h"
#include "state/Gift.h"
#include "state/GiftKinds.h"
#include "state/Me.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kPage = "bg_send_gifts.png";
const char* const kLoginToSend = "ic_logintosend.png";
constexpr float kUpperRowY = 585;
constexpr float kLowerRowY = 240;
// The connect offer sits this far into the page, the button below it.
constexpr float kOfferMargin = 40;
constexpr float kConnectGap = 50;
// The picker becomes a sibling of this dialog under the same parent, at the z the lobby gives the
// dialog itself.
constexpr int kPickerZ = 16;

// Where a gift button stands: a column (left, middle, right) and a row.
enum class Column { LEFT, MIDDLE, RIGHT };

// The gift buttons in the menu's order; `kind` indexes kGiftKinds.
struct GiftButton {
    // Also the index handed to onGiftKindChosen, so this table and kGiftKinds must keep the same
    // numbering.
    int kind;
    const char* normal;
    const char* pressed;
    const char* disabled;
    Column column;
    float y;
    // A pointer to the GiftLayer field that receives the button, so one loop can fill and place
    // them all.
    engine::MenuItemImage* GiftLayer::*item;
};

const GiftButton kGiftButtons[] = {
    {0, "bt_giftcoin_nor.png", "bt_giftcoin_hl.png", "", Column::LEFT, kUpperRowY, &GiftLayer::coinGiftItem},
    {1, "bt_giftspins_nor.png", "bt_giftspins_hl.png", "", Column::MIDDLE, kUpperRowY, &GiftLayer::spinsGiftItem},
    {2, "bt_giftbomb_nor.png", "bt_giftbomb_hl.png", "bt_giftbomb_dis.png", Column::RIGHT, kUpperRowY,
     &GiftLayer::bombGiftItem},
    {3, "bt_giftwild_nor.png", "bt_giftwild_hl.png", "bt_giftwild_dis.png", Column::LEFT, kLowerRowY,
     &GiftLayer::wildGiftItem},
    {4, "bt_giftboost5_nor.png", "bt_giftboost5_hl.png", "bt_giftboost5_dis.png", Column::MIDDLE, kLowerRowY,
     &GiftLayer::boost5GiftItem},
};

} // namespace

// The page pointer doubles as the built flag. The session is looked at only when the page is
// built, which settles whether it holds the gift buttons or the connect offer.
void GiftLayer::initSendGiftIfNeed() {
    if (sendPageLayout) {
        return;
    }
    sendPageLayout = addPage(kPage);
    if (openSocialSession()) {
        buildGiftButtons(sendPageLayout);
    } else {
        buildConnectOffer(sendPageLayout);
    }
}

void GiftLayer::buildGiftButtons(engine::Layout* page) {
    const float width = background->getContentSize().width;
    const Me* me = SlotsController::getInstance()->getMe();
    // Without a player record the level counts as 0, which leaves enabled only the kinds whose
    // minimum level is not above 0.
    const int level = me ? me->xpLevel : 0;
    auto* buttons = engine::Menu::create();
    buttons->setPosition(engine::Vec2::ZERO);
    page->addChild(buttons);
    for (const GiftButton& button : kGiftButtons) {
        const int kind = button.kind;
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            button.normal, button.pressed, button.disabled, [this, kind](engine::Ref*) { onGiftKindChosen(kind); });
        // Stored even when null: the placing loop below then skips a button that could not be
        // created.
        this->*button.item = item;
        if (!item) {
            continue;
        }
        item->setEnabled(level >= kGiftKinds[kind].minLevel);
        buttons->addChild(item);
    }
    // The columns are spread by the coin button's size.
    const float pitch = coinGiftItem ? 2 * coinGiftItem->getContentSize().width : 0;
    // Three cells of one pitch with four equal gaps. With a width of 1600 and a coin button 200
    // wide, pitch is 400, gap is 100 and the centres are 300, 800 and 1300. Without a coin button
    // pitch is 0 and the centres fall on the quarters: 400, 800 and 1200.
    const float gap = (width - 3 * pitch) / 4;
    // Indexed by the value of Column, so the order here must stay left, middle, right.
    const float columns[] = {width / 2 - gap - pitch, width / 2, width / 2 + gap + pitch};
    for (const GiftButton& button : kGiftButtons) {
        if (engine::MenuItemImage* item = this->*button.item) {
            item->setPosition(columns[static_cast<int>(button.column)], button.y);
        }
    }
}

void GiftLayer::buildConnectOffer(engine::Layout* page) {
    const engine::Size frame = background->getContentSize();
    engine::Sprite* offer = engine::Sprite::create(kLoginToSend);
    // Works out as half the height: 900 gives 410 + 40 = 450.
    const float offerY = (frame.height - 2 * kOfferMargin) / 2 + kOfferMargin;
    // Stands when the offer picture is missing. With a picture 300 high and offerY 450, the
    // button's top moves from 400 to 450 - 150 - 50 = 250.
    float buttonTop = offerY - kConnectGap;
    if (offer) {
        offer->setPosition(frame.width / 2, offerY);
        page->addChild(offer);
        buttonTop = offerY - offer->getContentSize().height / 2 - kConnectGap;
    }
    auto* connect = engine::MenuItemImage::create("bt_fb_connect_nor.png", "bt_fb_connect_hl.png", [this](engine::Ref*) {
        // Cleared before exit, because leaving the dialog goes by this flag.
        showFbTipOnExit = false;
        engine::NotificationCenter::getInstance()->postNotification("MSG_LOGIN");
        exit(true);
    });
    if (!connect) {
        return;
    }
    // Anchored at its top centre, so the button hangs down from buttonTop whatever its height.
    connect->setAnchorPoint(engine::Vec2(0.5f, 1));
    connect->setPosition(frame.width / 2, buttonTop);
    auto* buttons = engine::Menu::create({connect});
    buttons->setPosition(engine::Vec2::ZERO);
    page->addChild(buttons);
}

void GiftLayer::onGiftKindChosen(int kindIndex) {
    // This asks about the whole stored friend list, not friendList: a player who has gifted every
    // friend lately still gets the picker, not the invitation.
    if (!hasFriends) {
        invite();
        return;
    }
    const GiftKind& kind = kGiftKinds[kindIndex];
    SlotsController* controller = SlotsController::getInstance();
    Gift* gift = Gift::create();
    gift->objType = kind.objType;
    gift->objCount = kind.objCount;
    gift->objectId = controller->getGiftObjectId(kind.objType);
    controller->setGiftDesc(gift);
    PeopleLayer* picker = PeopleLayer::create(this, gift, false);
    // Checked before the dialog is hidden, so a failure leaves the send page on screen and usable.
    if (!picker || !getParent()) {
        engine::log("gifts", "the friend picker could not be opened");
        return;
    }
    // Hidden rather than closed: the picker was created with a pointer to this dialog and works
    // with it.
    setVisible(false);
    getParent()->addChild(picker, kPickerZ);
}

} // namespace slots_kelvo
