/*
 * Runs the gifts dialog from its first request to its exit. Opening is a chain of replies tracked
 * by stage: player data, then the ids already gifted, then the friends, then the interface;
 * without a social session the chain goes from the player data straight to the interface. Each
 * reply handler ignores events that arrive outside its own stage. Once built, onSendPage says
 * which page is current and togglePage makes the screen agree with it, building a page on first
 * use.
 */
#include "friends/GiftLayer.h"

#include "app/ListenOn.h"
#include "app/SocialSession.h"
#include "app/LoadingReplies.h"
#include "app/platform/FreeCoinClient.h"
#include "dialogs/FriendInvitation.h"
#include "friends/AvatarPhoto.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/GraphUser.h"
#include "social/PhotoLoader.h"
#include "social/PhotoLoaderEvent.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kTipNotification = "MSG_SHOW_FB_DLG";
const char* const kVideoPosition = "giftdlg";
// Above every page.
constexpr int kShownPageZ = 2;
constexpr int kHiddenPageZ = 0;

} // namespace

GiftLayer* GiftLayer::create(bool sendPage) {
    auto* dialog = new GiftLayer();
    return engine::autoreleasedOrNull(dialog, dialog->init(sendPage));
}

GiftLayer::~GiftLayer() = default;

bool GiftLayer::init(bool sendPage) {
    if (!DialogLayer::init(BACKGROUND, true)) {
        return false;
    }
    showLoading(true);
    onSendPage = sendPage;
    // The listeners are in place before the request below, so no answer can be missed.
    listen(vorn::facebook::PhotoLoaderLoadedNotification, &GiftLayer::onPhotoDownloaded);
    listen(vorn::facebook::FacebookFriendsDidFetchNotification, &GiftLayer::onFriendsFetched);
    listen("collectGiftCB", &GiftLayer::collectGiftCallback);
    listen("appendGiftedFacebookIdsCB", &GiftLayer::appendFacebookIdCallback);
    listen("getGiftedFacebookIdsCB", &GiftLayer::onGiftedFacebookIdReceived);
    listen("getUserInformationCB", &GiftLayer::onGetUserInfoCallback);
    listen("collectSystemGiftCB", &GiftLayer::onCollectSystemGiftCallback);
    SlotsKelvoClient::getInstance()->getUserInformation();
    return true;
}

// Wraps a member function as a listener bound to this dialog, which lets init list its events as
// plain name and handler pairs.
void GiftLayer::listen(const char* event, void (GiftLayer::*handler)(engine::EventCustom*)) {
    listenOn(this, event, [this, handler](engine::EventCustom* raised) { (this->*handler)(raised); });
}

void GiftLayer::onGetUserInfoCallback(engine::EventCustom* event) {
    if (stage != Stage::PLAYER) {
        return;
    }
    // A failed reply does not stop the dialog: it goes on with the player data already held.
    if (replyCode(event) == 200) {
        SlotsController::getInstance()->parseMe(valueForKey(replyMap(event), "user").asValueMap());
    }
    if (openSocialSession()) {
        stage = Stage::GIFTED_IDS;
        SlotsKelvoClient::getInstance()->getGiftedFacebookIds();
    } else {
        initUi();
    }
}

// Second step. When the reply fails the list stays empty, and no friend is then left out as
// already gifted.
void GiftLayer::onGiftedFacebookIdReceived(engine::EventCustom* event) {
    if (stage != Stage::GIFTED_IDS) {
        return;
    }
    if (replyCode(event) == 200) {
        for (const Value& id : valueForKey(replyMap(event), "facebookIds").asValueVector()) {
            giftedIds.push_back(id.asString());
        }
    }
    // Moved on before the fetch, because onFriendsFetched would drop a notification raised while
    // the stage was still GIFTED_IDS.
    stage = Stage::FRIENDS;
    // The callback is empty because the result is taken from the notification init listens for.
    vorn::facebook::Facebook::getInstance()->fetchFriends(
        [](int, const engine::Vector<vorn::facebook::GraphUser*>&) {});
}

void GiftLayer::onFriendsFetched(engine::EventCustom*) {
    if (stage != Stage::FRIENDS) {
        return;
    }
    // Whether the fetch failed or not, the friends stored are those offered.
    const engine::Vector<vorn::facebook::GraphUser*> friends = vorn::facebook::Facebook::getInstance()->getFriends();
    // Taken before the filter below, so it stays true when every friend has already had a gift.
    hasFriends = !friends.empty();
    vorn::facebook::PhotoLoader* photos = vorn::facebook::PhotoLoader::getInstance();
    int counted = 0;
    for (vorn::facebook::GraphUser* user : friends) {
        const std::string id = user->getId();
        // Friends already gifted are skipped before counting, so they use up none of the
        // preselected places.
        if (std::find(giftedIds.begin(), giftedIds.end(), id) != giftedIds.end()) {
            continue;
        }
        if (!photos->isPhotoExist(id)) {
            fetchPhoto(id);
        }
        People* people = People::create();
        people->uid = id;
        people->name = user->getName();
        // The first MAX_RECIPIENTS friends that pass the filter start out chosen; the rest are
        // listed but not chosen.
        people->chosen = ++counted <= MAX_RECIPIENTS;
        friendList.pushBack(people);
    }
    initUi();
}

// Builds the invite button and the tabs, shows the starting page and then reveals the dialog. The
// stage check makes a second call do nothing.
void GiftLayer::initUi() {
    if (stage == Stage::BUILT) {
        return;
    }
    stage = Stage::BUILT;
    const engine::Size frame = background->getContentSize();
    if (auto* inviteItem = engine::MenuItemImage::create("bt_invite_nor.png", "bt_invite_hl.png",
                                                         [this](engine::Ref*) { invite(); })) {
        inviteItem->setAnchorPoint(engine::Vec2(1, 1));
        inviteItem->setPosition(frame.width, frame.height);
        menu->addChild(inviteItem);
    }
    sendTab = engine::MenuItemImage::create("bt_send_gifts.png", "", [this](engine::Ref*) {
        // The flag is compared first, so a press for the page already showing changes nothing.
        if (!onSendPage) {
            onSendPage = true;
            togglePage();
        }
    });
    collectTab = engine::MenuItemImage::create("bt_collect_gifts.png", "", [this](engine::Ref*) {
        if (onSendPage) {
            onSendPage = false;
            togglePage();
        }
    });
    for (engine::MenuItemImage* tab : {sendTab, collectTab}) {
        if (tab) {
            // Both tabs sit in the same upper left corner; togglePage shows one at a time.
            tab->setAnchorPoint(engine::Vec2(0, 1));
            tab->setPosition(0, frame.height);
            menu->addChild(tab);
        }
    }
    togglePage();
    showDlg(true);
}

// Makes a page that fills the background, with the given picture behind its content. Both the page
// and its children use the background's measures.
engine::Layout* GiftLayer::addPage(const char* picture) {
    const engine::Size frame = background->getContentSize();
    engine::Layout* page = engine::Layout::create();
    page->setBackGroundImage(picture);
    page->setContentSize(frame);
    page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    page->setPosition(frame.width / 2, frame.height / 2);
    background->addChild(page);
    return page;
}

// Shows the page onSendPage names and hides the other. It does not flip the flag itself: callers
// set it first.
void GiftLayer::togglePage() {
    engine::Layout* shown = nullptr;
    engine::Layout* hidden = nullptr;
    if (onSendPage) {
        initSendGiftIfNeed();
        shown = sendPageLayout;
        hidden = collectPageLayout;
    } else {
        initCollectGiftIfNeed();
        shown = collectPageLayout;
        hidden = sendPageLayout;
    }
    if (sendTab) {
        // The visible tab is the one that leads to the other page.
        sendTab->setVisible(!onSendPage);
    }
    if (collectTab) {
        collectTab->setVisible(onSendPage);
    }
    shown->setVisible(true);
    shown->setLocalZOrder(kShownPageZ);
    // Null until the other page has been opened once.
    if (hidden) {
        hidden->setVisible(false);
        hidden->setLocalZOrder(kHiddenPageZ);
    }
    if (!onSendPage) {
        updateGiftList();
    }
}

// Having asked to invite friends, the player is not shown the social tip when the dialog goes.
void GiftLayer::invite() {
    showFbTipOnExit = false;
    inviteFriends();
}

void GiftLayer::onExit() {
    // The base class leaves first; the tip and the ad come after it.
    DialogLayer::onExit();
    if (showFbTipOnExit) {
        engine::NotificationCenter::getInstance()->postNotification(kTipNotification, 1);
    }
    FreeCoinClient::getInstance()->showAds(kVideoPosition);
}

} // namespace slots_kelvo
