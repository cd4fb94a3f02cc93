// The tournament scene's frame: creation, the loading behind a busy
// dialog, the title bar with its tabs, page switching and leaving.
#include "live/LiveLayer.h"

#include "app/GameScene.h"
#include "app/LoadingFlow.h"
#include "dialogs/LoadingLayer.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Layout.h"
#include "server/SlotsKelvoClient.h"
#include "state/LiveHistoryInfo.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

// Brings the scene up in counted steps and then switches between its pages. init puts up the busy
// dialog, starts both sheet loads and registers the reply listeners. Each finished sheet calls
// onLoadingEnd; the second one sends the start page's request, and the step after that adds the
// tabs and opens the page through gotoPage. From then on currentPage says which page is in front,
// and goBack sets it to kLeaving so that late sheet loads are ignored. Requests go out through
// SlotsKelvoClient and their replies come back as custom events.
const char* const kPageSheetTexture = "livepage.pvr.ccz";
const char* const kPageSheet = "livepage.plist";
const char* const kMachineSheetTexture = "kelvos.pvr.ccz";
const char* const kMachineSheet = "kelvos.plist";
// Both sheets in, then the first reply of the start page.
constexpr int kSheetsLoaded = 2;
constexpr int kLoadingDone = 3;
// Lies outside the page indices and differs from -1, the value for no page yet, so showTabPicture
// ignores it.
constexpr int kLeaving = -2;
// The tabs' normal and highlighted pictures, by page.
struct TabPictures {
    const char* normal;
    const char* highlighted;
};
// Indexed by LivePageIndex, so the order has to follow that enum.
constexpr TabPictures kTabs[] = {
    {"bt_live_tour_nor.png", "bt_live_tour_hl.png"},
    {"bt_live_history_nor.png", "bt_live_history_hl.png"},
    {"bt_live_info_nor.png", "bt_live_info_hl.png"},
};
// The tabs meet in the middle of the title bar, overlapping by these points.
constexpr float kTourTabOverlap = 1;
// The back button and the information tab use 3 because the tab each one touches is itself shifted
// by 1. Every joint thus overlaps by 2: with the middle at 1000 and a history tab 300 wide, that
// tab covers 999 to 1299 and the information tab starts at 1297.
constexpr float kBackOverlap = 3;
constexpr float kHistoryTabOverlap = 1;
constexpr float kInfoTabOverlap = 3;
// The unclaimed-prize badge on the history tab's top-right corner.
constexpr float kBadgeScale = 0.7f;
constexpr float kBadgeFromRight = 80;
constexpr float kBadgeFromTop = 20;

} // namespace

// `pushed` has to match how the caller shows the scene, since goBack pops a pushed scene and loads
// the lobby otherwise.
engine::Scene* LiveLayer::createScene(bool pushed, LivePageIndex page) {
    GameScene* scene = GameScene::create(nullptr, -1);
    LiveLayer* layer = scene ? create(pushed, page) : nullptr;
    if (!layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

LiveLayer* LiveLayer::create(bool pushed, LivePageIndex page) {
    auto* layer = new LiveLayer(pushed, page);
    return engine::autoreleasedOrNull(layer, layer->init());
}

// The lifeline is a shared cell holding the layer's address. Sheet callbacks copy the shared
// pointer, so the cell outlives the layer and can still be read after it is gone.
LiveLayer::LiveLayer(bool pushed, LivePageIndex page)
    : pushed(pushed), startPage(page), lifeline(std::make_shared<LiveLayer*>(this)) {}

LiveLayer::~LiveLayer() {
    *lifeline = nullptr;
    // A join or a claim may still be waiting for its reply when the layer dies, so what was held
    // for it is let go here.
    engine::safeRelease(joiningRoom);
    engine::safeRelease(claimingRecord);
    engine::safeRelease(claimingButton);
}

bool LiveLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    backgroundName = SlotsController::isIpad() ? "bg_live_page_hd.png" : "bg_live_page.png";
    if (engine::Sprite* background = engine::Sprite::create(backgroundName)) {
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background);
    }
    showLoading();
    loadSheet(kPageSheetTexture, kPageSheet);
    loadSheet(kMachineSheetTexture, kMachineSheet);
    listen("listRoomCB", &LiveLayer::onListRoom);
    listen("joinRoomCB", &LiveLayer::onJoinRoom);
    listen("getTournamentHistoryCB", &LiveLayer::onHistory);
    listen("claimTournamentPrizeCB", &LiveLayer::onClaim);
    listen("getUnclaimedTournamentHistoryCountCB", &LiveLayer::onUnclaimedCount);
    return true;
}

void LiveLayer::loadSheet(const char* texture, const char* sheet) {
    // The callback captures the lifeline and not `this`, because the load may finish after the
    // layer is destroyed. `sheet` is captured as a bare pointer, so callers have to pass a string
    // that lives on, such as the constants above.
    engine::Director::getInstance()->getTextureCache()->addImageAsync(
        texture, [lifeline = lifeline, sheet](engine::Texture2D* loaded) {
            // A failed load still counts as a step below; otherwise the scene would stay behind
            // the busy dialog for good.
            if (loaded) {
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, loaded);
            } else {
                engine::log("live", "the sheet %s did not load: its pictures are left out", sheet);
            }
            // A layer gone or leaving meanwhile counts nothing more.
            LiveLayer* layer = *lifeline;
            if (layer && layer->currentPage != kLeaving) {
                layer->onLoadingEnd(0);
            }
        });
}

// Turns a member function into an event listener. The listener captures a plain `this`, and onExit
// removes it by naming the layer as its target.
void LiveLayer::listen(const char* event, void (LiveLayer::*handler)(engine::EventCustom*)) {
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(event, [this, handler](engine::EventCustom* e) { (this->*handler)(e); }),
        this);
}

void LiveLayer::onEnter() {
    Layer::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, &LiveLayer::onAppResume, "MSG_APP_RESUME");
}

void LiveLayer::onExit() {
    Layer::onExit();
    unscheduleAllCallbacks();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    hideInfoPage();
    unloadTourRes();
    unloadHistoryRes();
}

// The dialog is found again by its tag, so no pointer to it is kept. Each call adds one dialog and
// hideLoading removes one, so the calls have to be paired.
void LiveLayer::showLoading() {
    if (LoadingLayer* busy = LoadingLayer::create(false)) {
        addChild(busy, DIALOG_Z, BUSY_DIALOG_TAG);
    }
}

void LiveLayer::hideLoading() {
    if (engine::Node* busy = getChildByTag(BUSY_DIALOG_TAG)) {
        removeChild(busy, true);
    }
}

// Step 1 does nothing, step 2 sends the first request and step 3 opens the scene. Later calls only
// raise the counter: on a history start, onHistory calls this for each reply, and from the fourth
// step on nothing more happens.
void LiveLayer::onLoadingEnd(float) {
    ++loadingSteps;
    if (loadingSteps == kSheetsLoaded) {
        if (startPage == LIVE_PAGE_HISTORY) {
            SlotsKelvoClient::getInstance()->getTournamentHistory();
        } else {
            listRoom(0);
        }
    } else if (loadingSteps == kLoadingDone) {
        hideLoading();
        // The tabs come before gotoPage, which changes the picture of the tab it opens. The count
        // is asked for last, because onUnclaimedCount drops a reply that finds no badge.
        addTabs();
        gotoPage(startPage);
        SlotsKelvoClient::getInstance()->getUnclaimedTournamentHistoryCount();
    }
}

void LiveLayer::addTabs() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* title = engine::Sprite::create("bg_livepage_title.png")) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(visible.width / 2, visible.height);
        addChild(title, 0);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, TABS_Z);
    // Makes one tab and sets only its x; the loop further down gives all menu items their y. A tab
    // whose picture is missing comes back null, and its width then counts as 0 in placing its
    // neighbours.
    auto tab = [menu](LivePageIndex page, const engine::Vec2& anchor, float x, engine::MenuItem::Callback press) {
        auto* item = engine::MenuItemImage::create(kTabs[page].normal, kTabs[page].highlighted, std::move(press));
        if (item) {
            item->setAnchorPoint(anchor);
            item->setPositionX(x);
            menu->addChild(item);
        }
        return item;
    };
    const float middle = visible.width / 2;
    tourTab = tab(LIVE_PAGE_ROOMS, engine::Vec2(1, 1), middle + kTourTabOverlap,
                  [this](engine::Ref*) { gotoPage(LIVE_PAGE_ROOMS); });
    historyTab = tab(LIVE_PAGE_HISTORY, engine::Vec2(0, 1), middle - kHistoryTabOverlap,
                     [this](engine::Ref*) { gotoPage(LIVE_PAGE_HISTORY); });
    const float tourWidth = tourTab ? tourTab->getContentSize().width : 0;
    const float historyWidth = historyTab ? historyTab->getContentSize().width : 0;
    infoTab = tab(LIVE_PAGE_INFO, engine::Vec2(0, 1), middle + historyWidth - kInfoTabOverlap,
                  [this](engine::Ref*) { gotoPage(LIVE_PAGE_INFO); });
    if (auto* back = engine::MenuItemImage::create("bt_live_back_nor.png", "bt_live_back_hl.png",
                                                   [this](engine::Ref*) { goBack(); })) {
        back->setAnchorPoint(engine::Vec2(1, 1));
        back->setPositionX(middle - tourWidth + kBackOverlap);
        menu->addChild(back);
    }
    // Every item is anchored at its top edge, so one shared y lines them all up with the top of
    // the screen.
    for (engine::Node* item : menu->getChildren()) {
        item->setPositionY(visible.height);
    }
    if (!historyTab) {
        return;
    }
    unclaimedBadge = engine::Sprite::create("bg_flag.png");
    if (!unclaimedBadge) {
        // An empty sprite stands in for a missing picture, so the count can still be shown.
        unclaimedBadge = engine::Sprite::create();
    }
    const engine::Size tabSize = historyTab->getContentSize();
    unclaimedBadge->setScale(kBadgeScale);
    unclaimedBadge->setAnchorPoint(engine::Vec2(1, 1));
    // Measured inside the tab, whose child the badge is. On a tab of 400 by 120 the badge's
    // top-right corner sits at 320, 100.
    unclaimedBadge->setPosition(tabSize.width - kBadgeFromRight, tabSize.height - kBadgeFromTop);
    unclaimedBadge->setVisible(false);
    historyTab->addChild(unclaimedBadge);
    unclaimedLabel = engine::Label::createWithBMFont("ft_white.fnt", "0");
    unclaimedLabel->setPosition(unclaimedBadge->getContentSize().width / 2, unclaimedBadge->getContentSize().height / 2);
    // The tag holds the count as a number, for onClaim to lower; it starts in step with the text
    // "0".
    unclaimedLabel->setTag(0);
    unclaimedBadge->addChild(unclaimedLabel);
}

// Marks the open page by swapping the tab's normal picture for its highlighted one. The range
// check matters because gotoPage passes the previous page, which is -1 on the first call.
void LiveLayer::showTabPicture(int page, bool shown) {
    engine::MenuItemImage* tabs[] = {tourTab, historyTab, infoTab};
    if (page < LIVE_PAGE_ROOMS || page > LIVE_PAGE_INFO || !tabs[page]) {
        return;
    }
    if (engine::Sprite* look = engine::Sprite::create(shown ? kTabs[page].highlighted : kTabs[page].normal)) {
        tabs[page]->setNormalImage(look);
    }
}

void LiveLayer::gotoPage(LivePageIndex page) {
    if (page == currentPage) {
        return;
    }
    showTabPicture(currentPage, false);
    currentPage = page;
    showTabPicture(page, true);
    // Hidden pages stay in the scene with their content and only drop below the shown one. Null is
    // accepted, since a page may not have been made yet.
    auto hide = [](engine::Node* shown) {
        if (shown) {
            shown->setVisible(false);
            shown->setLocalZOrder(HIDDEN_PAGE_Z);
        }
    };
    auto show = [](engine::Node* shown) {
        if (shown) {
            shown->setVisible(true);
            shown->setLocalZOrder(PAGE_Z);
        }
    };
    switch (page) {
    case LIVE_PAGE_ROOMS: {
        // Read before initTourIfNeed, so it tells whether polling was running before this visit,
        // whatever that call schedules.
        const bool polling = isScheduled("list_room");
        initTourIfNeed();
        hideInfoPage();
        hide(historyPage);
        if (tourPage) {
            tourPage->setContentSize(engine::Director::getInstance()->getVisibleSize());
        }
        show(tourPage);
        if (!polling && !listRequestPending) {
            // The scene started on another page: the first list comes behind the busy dialog.
            showLoading();
            listRoom(0);
        }
        break;
    }
    case LIVE_PAGE_HISTORY:
        initHistoryIfNeed();
        hideInfoPage();
        hide(tourPage);
        show(historyPage);
        break;
    case LIVE_PAGE_INFO:
        // hideInfoPage destroys the picture whenever another page opens, so it is made again here.
        // If that fails, infoPage stays null and show does nothing.
        initInfoIfNeed();
        hide(tourPage);
        hide(historyPage);
        show(infoPage);
        break;
    }
}

void LiveLayer::goBack() {
    // Set before anything else, so a sheet that finishes loading during the exit no longer counts
    // as a step.
    currentPage = kLeaving;
    if (!pushed) {
        LoadingFlow::goToLobby(-1, nullptr, PENDING_ACTION_NONE);
        return;
    }
    engine::Director::getInstance()->popScene();
    // Only a scene that was pushed has another one waiting beneath it to be told of the coins won
    // here. Claims of 2500 and 1000 are reported as one sum of 3500.
    if (claimedCoins > 0) {
        // int64_t is `long` on some platforms, so the cast gives the payload the same type
        // everywhere.
        engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_SHOWING_COIN",
                                                                    static_cast<long long>(claimedCoins));
    }
}

} // namespace slots_kelvo
