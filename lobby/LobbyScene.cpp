/*
 * Sets up one lobby arrival and tears it down again: the constructor resets the shared LobbyState,
 * init registers the handlers and then starts login, a delayed logout or the normal arrival.
 * Notifications and custom events lead from there to the scene's other methods. Entering and
 * leaving the stage switch the music and measure the time away, which is taken off the machines'
 * open-to-all periods just as the one-second countdown does. The destructor unregisters everything
 * and marks the lobby as gone for code that still reads LobbyState.
 */
#include "lobby/LobbyScene.h"

#include "app/ListenOn.h"
#include "app/platform/FreeCoinClient.h"
#include "core/Utils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyHouseAds.h"
#include "lobby/LobbyState.h"
#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <cstdint>

namespace slots_kelvo {

namespace {

const char* const kMusic = "lobby_background.mp3";
const char* const kCountdownKey = "countingDown";
constexpr float kCountdownInterval = 1.0f;
// Milliseconds taken off at each tick; it must match kCountdownInterval, which is in seconds, or
// the periods run at the wrong speed.
constexpr long long kCountdownStep = 1000;

using Observer = void (LobbyScene::*)(const engine::NotificationPayload&);

// One row of the table that observeNotifications walks; a new notification needs only a row here
// and a method with the Observer signature.
struct Observed {
    const char* notification;
    Observer observer;
};

// Observed in this order for the scene's whole life.
const Observed kObservers[] = {
    {"MSG_ON_DLG_SHOW", &LobbyScene::onDialogShown},
    {"MSG_ON_DLG_DISMISS", &LobbyScene::onDialogDismissed},
    {"MSG_SHOW_SPELLSHOP", &LobbyScene::showSpellShop},
    {"MSG_SHOW_FREE_COIN_FAILED_DLG", &LobbyScene::showFreeCoinFailedDlg},
    {"MSG_SHOW_SOPINFO_DLG", &LobbyScene::showSopInfoDlg},
    {"MSG_SHOW_COINSHOP", &LobbyScene::showCoinShop},
    {"MSG_SHOW_NEXT_ADS", &LobbyScene::showAdIfNeed},
    {"MSG_SHOW_ADS", &LobbyScene::showAd},
    {"MSG_LOAD_ADS", &LobbyScene::loadAds},
    {"MSG_LOGIN", &LobbyScene::login},
    {"MSG_LOGOUT", &LobbyScene::logout},
    {"MSG_SHOW_FB_DLG", &LobbyScene::showFacebookTipDlgIfNeed},
    {"MSG_SHOW_RATE_US", &LobbyScene::showRateUs},
    {"MSG_SHOW_BUY_SINGLEITEM", &LobbyScene::showBuySingleItem},
    {"MSG_SHOW_LOADING", &LobbyScene::showLoading},
    {"MSG_DISMISS_LOADING", &LobbyScene::dismissLoading},
    {"MSG_SHOW_UPGRADE_DLG", &LobbyScene::showUpgradeDlg},
    {"MSG_LOAD_LOBBY", &LobbyScene::startLobbyLoading},
};

// The milliseconds from `then` to `now` on the 32-bit clock, across its
// wrap; 0 when the clock went back.
long long elapsedSince(long long then, long long now) {
    // The unsigned subtraction carries across the wrap: from 4294967000 to 200 it gives 496. Read
    // as signed, a clock set back by 1000 gives -1000 and so 0, as does a gap beyond about 24.8
    // days.
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
    return elapsed > 0 ? elapsed : 0;
}

// Machines counting down their open-to-all period lose `elapsed`; a period
// that ran out is left alone from then on.
void shortenOpenToAll(long long elapsed) {
    for (SlotTheme* theme : SlotsController::getInstance()->getThemes()) {
        if (theme->openToAllLeftTime > 0) {
            // The last step may go below zero: 400 left minus 1000 gives -600, and the value then
            // stays there.
            theme->openToAllLeftTime -= elapsed;
        }
    }
}

} // namespace

LobbyScene* LobbyScene::create(PendingAction action) {
    auto* scene = new LobbyScene();
    return engine::autoreleasedOrNull(scene, scene->init(action));
}

LobbyScene::LobbyScene() {
    LobbyState::adsFolder.clear();
    // Copied because the destructor puts entryValue back to -1; onEnter and the house ads work
    // from this scene's own value.
    lobbyValue = LobbyState::entryValue;
    LobbyState::lobbyGone = false;
    LobbyState::openDialogCount = 0;
    LobbyState::setPendingFreeSpinGift(nullptr);
    schedule([this](float dt) { countingDown(dt); }, kCountdownInterval, kCountdownKey);
    LobbyHouseAds::Host host;
    host.scene = this;
    host.entryValue = lobbyValue;
    host.loadingEnded = [this] { onLobbyLoadingEnd(); };
    // The node handed in is ignored: the daily bonus opens on this scene.
    host.openDailyBonus = [this](engine::Node*, int day) { return LobbyExtras::get().openDailyBonus(this, day); };
    houseAds = std::make_unique<LobbyHouseAds>(std::move(host));
}

LobbyScene::~LobbyScene() {
    LobbyState::focusIndex = 0;
    // Back to the value of a first lobby, so the next scene counts as one unless a new value is
    // stored before it is built.
    LobbyState::entryValue = -1;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, false);
    // Observers are registered with a bare pointer to the scene, so one left behind would be
    // called on a destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LobbyState::lobbyGone = true;
    LobbyState::openDialogCount = 0;
    unschedule(kCountdownKey);
}

bool LobbyScene::init(PendingAction action) {
    if (!engine::Scene::init()) {
        return false;
    }
    // Handlers are registered before the action starts, so whatever it raises at once already
    // finds them.
    observeNotifications();
    listenToEvents();
    addBackKeyListener();
    switch (action) {
    case PENDING_ACTION_LOGIN:
        login(engine::NotificationPayload());
        break;
    case PENDING_ACTION_LOGOUT:
        showLoading(false);
        // The busy dialog, which the player cannot close, covers the wait of LOGOUT_DELAY; whether
        // a session is still open is decided when the step runs.
        scheduleOnce([this](float) { logoutOnArrival(); }, LOGOUT_DELAY, LOGOUT_KEY);
        break;
    case PENDING_ACTION_NONE:
        startArrival();
        break;
    }
    return true;
}

void LobbyScene::observeNotifications() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (const Observed& observed : kObservers) {
        centre->addObserver(this, observed.observer, observed.notification);
    }
}

void LobbyScene::listen(const char* event, void (LobbyScene::*handler)(engine::EventCustom*)) {
    // Registered with the scene as target, which is what lets the destructor remove all these
    // listeners in one call.
    listenOn(this, event, [this, handler](engine::EventCustom* raised) { (this->*handler)(raised); });
}

void LobbyScene::listenToEvents() {
    listen("bindFacebookCB", &LobbyScene::onFacebookBinded);
    listen("saveGiftsCB", &LobbyScene::onGiftSaved);
    listen("listGiftsCB", &LobbyScene::onListGiftCallback);
    listen("listAdsCB", &LobbyScene::onListAdsCallback);
    listen("earnFreeCoinCB", &LobbyScene::onEarnFreeCoin);
    // The two ad positions serve as event names too, so a video paid out at either place ends in
    // the same handler.
    listen(LobbyState::ADS_POSITION_FREE_COIN, &LobbyScene::onFreeCoinRewarded);
    listen(LobbyState::ADS_POSITION_COIN_SHOP, &LobbyScene::onFreeCoinRewarded);
    for (const char* refused : {FreeCoinClient::kOverQuotaEvent, FreeCoinClient::kRewardRejectedEvent,
                                FreeCoinClient::kValidationFailedEvent}) {
        listen(refused, &LobbyScene::onFreeCoinRefused);
    }
    listen(vorn::facebook::FacebookLoginStatusChangedNotification, &LobbyScene::onSessionStateChanged);
    listen(vorn::facebook::FacebookUserDetailDidFetchNotification, &LobbyScene::onUserDetailFetched);
    listen(vorn::facebook::FacebookRequestsDidFetchNotification, &LobbyScene::onRequestsDidFetch);
}

void LobbyScene::onEnter() {
    GameScene::onEnter();
    engine::SimpleAudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    // Zero on the first entry, when there is no absence to account for. After an absence of 30000
    // milliseconds each running period loses 30000 in one step, and the reset keeps it from being
    // taken off twice.
    if (leaveTime != 0) {
        shortenOpenToAll(elapsedSince(leaveTime, Utils::nowInMilli()));
        leaveTime = 0;
    }
    if (!entryVideoShown) {
        entryVideoShown = true;
        // Asked for once per scene, not on each return to the stage. Only -1 picks the start
        // position; any other value, 0 included, counts as coming back to the lobby.
        FreeCoinClient::getInstance()->showAds(lobbyValue == -1 ? LobbyState::ADS_POSITION_START
                                                                : LobbyState::ADS_POSITION_BACK_TO_LOBBY);
    }
}

void LobbyScene::onExit() {
    GameScene::onExit();
    engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(true);
    leaveTime = Utils::nowInMilli();
}

void LobbyScene::countingDown(float) { shortenOpenToAll(kCountdownStep); }

} // namespace slots_kelvo
