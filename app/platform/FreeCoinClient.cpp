/*
 * Turns a request for a video into a call on one ad network and the network's later report into
 * one custom event. showAds looks up the position's list, takes its first ready network through
 * the table of names and starts the video. The answer arrives in onFreeCoinCallback, which records
 * it and, while no pause is counted, passes it to announce. The position and network remembered by
 * showAds decide the name of the reward event and whether AppLovin reloads, so showAds has to run
 * before the outcome it belongs to.
 */
#include "app/platform/FreeCoinClient.h"

#include "app/platform/JavaBridge.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace slots_kelvo {

namespace {

// A name of the ads-position lists and how the client tests and shows it.
struct AdNetwork {
    const char* name;
    bool (FreeCoinClient::*isReady)() const;
    // A plain function pointer taking the client, not a member pointer, because showShuffleAd
    // needs an argument that the other show methods lack.
    void (*show)(FreeCoinClient&);
};

// The order here has no effect on which network is chosen; that follows the position's list. A
// network missing here is skipped even when a list names it.
const AdNetwork kAdNetworks[] = {
    {"applovin", &FreeCoinClient::isApplovinAdsPlayable,
     [](FreeCoinClient& client) { client.showApplovinIncentivizedInterstitial(); }},
    {"vungle", &FreeCoinClient::isVungleAdsPlayable, [](FreeCoinClient& client) { client.showVungleAds(); }},
    {"colony", &FreeCoinClient::isAdColonyAvailable, [](FreeCoinClient& client) { client.showAdColony(); }},
    {"unity", &FreeCoinClient::isUnityAdAvailable, [](FreeCoinClient& client) { client.showUnityAd(); }},
    {"fb", &FreeCoinClient::isFbAdAvailable, [](FreeCoinClient& client) { client.showFbAd(); }},
    {"admob", &FreeCoinClient::isAdmobAdAvailable, [](FreeCoinClient& client) { client.showAdmobAd(); }},
    {"shuffle", &FreeCoinClient::isShuffleAdAvailable,
     [](FreeCoinClient& client) { client.showShuffleAd("shuffle"); }},
};

// The result points into the static table, so it stays valid and must not be freed; null means an
// unknown name. The match is exact, including case.
const AdNetwork* findNetwork(const std::string& name) {
    const auto found = std::find_if(std::begin(kAdNetworks), std::end(kAdNetworks),
                                    [&name](const AdNetwork& network) { return name == network.name; });
    return found == std::end(kAdNetworks) ? nullptr : found;
}

// Ends a position's list: nothing after it is tried.
const char* const kEndOfList = "null";

// Positions that offer a video without the player asking: no video, no dialog.
bool offersVideoUnasked(const std::string& position) {
    return position == "start" || position == "backlobby" || position == "levelup" || position == "collect";
}

const int kNoVideoCode = FREE_COIN_PLAY_FAILED;

// Kept outside the client so that destroyInstance leaves it set, and built on first use so that it
// exists whenever it is set.
FreeCoinClient::AdsPositionLists& adsPositionLists() {
    static FreeCoinClient::AdsPositionLists lists;
    return lists;
}

} // namespace

std::unique_ptr<FreeCoinClient> FreeCoinClient::_instance;

FreeCoinClient* FreeCoinClient::getInstance() {
    if (!_instance) {
        _instance.reset(new FreeCoinClient());
    }
    return _instance.get();
}

// The next getInstance starts afresh: a held outcome and the pause count are lost.
void FreeCoinClient::destroyInstance() {
    _instance.reset();
}

void FreeCoinClient::setAdsPositionLists(AdsPositionLists lists) {
    adsPositionLists() = std::move(lists);
}

FreeCoinClient::FreeCoinClient() : vunglePlayable(is_vungle_ads_playable()) {}

FreeCoinClient::~FreeCoinClient() {
    // A pending Vungle reward must not run on a client that is gone.
    if (usedScheduler) {
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    }
}

void FreeCoinClient::showAds(const std::string& position) {
    // Stored even when no network turns out to be ready.
    adsPosition = position;
    const AdsPositionLists& lists = adsPositionLists();
    // Calling an empty std::function would throw, so an unset source is replaced by an empty list.
    const std::string name = getAvailableAdPf(lists ? lists(position) : std::vector<std::string>());
    if (!name.empty()) {
        platform = name;
        showAdsForPf(name);
    } else if (!offersVideoUnasked(position)) {
        engine::NotificationCenter::getInstance()->postNotification(kNoVideoNotification, kNoVideoCode);
    }
}

// With {"unity", "null", "fb"} and Unity not ready, the result is "" even if Facebook has a video,
// because the loop stops at "null".
std::string FreeCoinClient::getAvailableAdPf(const std::vector<std::string>& networks) const {
    for (const std::string& name : networks) {
        if (name == kEndOfList) {
            break;
        }
        const AdNetwork* network = findNetwork(name);
        // The null test must come first, since the member pointer is read from the found entry.
        if (network && (this->*network->isReady)()) {
            return name;
        }
    }
    return std::string();
}

void FreeCoinClient::showAdsForPf(const std::string& network) {
    if (const AdNetwork* found = findNetwork(network)) {
        found->show(*this);
    }
}

void FreeCoinClient::loadApplovinIncentivizedInterstitial() {
    // Only a load under way blocks a new one; after a loaded or failed video the request goes out
    // again.
    if (applovinLoadState == APPLOVIN_LOADING) {
        return;
    }
    load_applovin_incentivized_interstitial();
    // Reports reach the client through the engine thread's queue, so the answer to this request
    // cannot be overwritten here.
    applovinLoadState = APPLOVIN_LOADING;
}

void FreeCoinClient::initVungleAds() {
    init_vungle_ads();
}

// The load state is left alone, so the video still counts as playable until a reload is requested.
void FreeCoinClient::showApplovinIncentivizedInterstitial() {
    show_applovin_incentivized_interstitial();
}

void FreeCoinClient::showVungleAds() {
    show_vungle_ads();
}

bool FreeCoinClient::isAdColonyAvailable() const {
    return is_adcolony_ready();
}

void FreeCoinClient::showAdColony() {
    show_adcolony();
}

bool FreeCoinClient::isUnityAdAvailable() const {
    return is_unityad_ready();
}

void FreeCoinClient::showUnityAd() {
    show_unityad();
}

bool FreeCoinClient::isFbAdAvailable() const {
    return is_fbad_ready();
}

void FreeCoinClient::showFbAd() {
    show_fb_ad();
}

bool FreeCoinClient::isAdmobAdAvailable() const {
    return is_admob_ready();
}

void FreeCoinClient::showAdmobAd() {
    show_admob();
}

bool FreeCoinClient::isShuffleAdAvailable() const {
    return is_shuffle_ready();
}

void FreeCoinClient::showShuffleAd(const std::string& name) {
    open_shuffle_ads(name);
}

// Pauses are counted: after two pauses and one resume the count is 1 and outcomes are still held.
void FreeCoinClient::onAppPause() {
    ++pauseCount;
}

void FreeCoinClient::onAppResume() {
    // A return without a passage to the background must not hold outcomes for good.
    if (pauseCount > 0) {
        --pauseCount;
    }
}

void FreeCoinClient::onFreeCoinCallback() {
    onFreeCoinCallback(playState);
}

void FreeCoinClient::onFreeCoinCallback(FREE_COIN_PLAY_STATE state) {
    // Recorded before the pause test, so the overload without arguments can find it after the
    // return.
    playState = state;
    if (pauseCount != 0) {
        return;
    }
    // Relies on the enum keeping the outcomes contiguous, from rewarded to failed.
    if (state >= FREE_COIN_PLAY_REWARDED && state <= FREE_COIN_PLAY_FAILED) {
        announce(state);
    }
}

// After showAds("levelup") played on Unity, a reward dispatches "levelup" and requests no AppLovin
// load. Rejected and failed outcomes request one whatever the network.
void FreeCoinClient::announce(FREE_COIN_PLAY_STATE state) {
    std::string event;
    bool reloadApplovin = true;
    switch (state) {
    case FREE_COIN_PLAY_REWARDED:
        event = adsPosition;
        reloadApplovin = platform == "applovin";
        break;
    case FREE_COIN_PLAY_OVER_QUOTA:
        event = kOverQuotaEvent;
        reloadApplovin = false;
        break;
    case FREE_COIN_PLAY_REJECTED:
        event = kRewardRejectedEvent;
        break;
    // The caller's range test leaves only the failed state for this branch.
    default:
        event = kValidationFailedEvent;
        break;
    }
    // Settled before the listeners run, so that one that shows the next
    // video finds the outcome idle and AppLovin's used video loading.
    playState = FREE_COIN_PLAY_IDLE;
    if (reloadApplovin) {
        loadApplovinIncentivizedInterstitial();
    }
    // The name is a local copy, so a listener that calls showAds and changes the position does not
    // alter the event being dispatched.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

} // namespace slots_kelvo
