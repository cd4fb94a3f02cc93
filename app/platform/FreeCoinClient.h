#pragma once

#include "app/platform/FreeCoinPlayState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace slots_kelvo {

// The rewarded-video client: picks the ad network that shows a video for an
// ads position (the first ready one of the position's list), follows the
// networks' reports and announces each outcome as a custom event, holding
// it while the app is in the background. Crediting a reward is the business
// of the screen that listens. One per process; engine thread only: the
// natives (FreeCoinNatives.cpp) hand every network report over to it.
class FreeCoinClient {
public:
    // AppLovin's video, as far as the game knows it.
    enum ApplovinLoadState {
        APPLOVIN_NOT_LOADED = 0,
        APPLOVIN_LOADING = 1,
        APPLOVIN_LOADED = 2,
        APPLOVIN_LOAD_FAILED = 5,
    };

    // Custom events of the outcomes 3, 4 and 5, whatever the network; a
    // reward is announced under the name of its ads position instead.
    static constexpr const char* kOverQuotaEvent = "onApplovinUserOverQuota";
    static constexpr const char* kRewardRejectedEvent = "onApplovinUserRewardRejected";
    static constexpr const char* kValidationFailedEvent = "onApplovinValidationRequestFailed";
    // Posted with the integer 5 when no network is ready for a position that
    // offers the video on the player's request.
    static constexpr const char* kNoVideoNotification = "MSG_SHOW_FREE_COIN_FAILED_DLG";

    // The ordered network names of an ads position.
    using AdsPositionLists = std::function<std::vector<std::string>(const std::string& position)>;

    // Made on first use; its construction asks the Java side whether a
    // Vungle video is playable.
    static FreeCoinClient* getInstance();
    static void destroyInstance();
    // Where showAds reads a position's network list. The game state
    // controller, which owns the common configuration, sets it for its
    // lifetime; with none set every list is empty. Outlives the client.
    static void setAdsPositionLists(AdsPositionLists lists);

    FreeCoinClient(const FreeCoinClient&) = delete;
    FreeCoinClient& operator=(const FreeCoinClient&) = delete;
    ~FreeCoinClient();

    // --- Showing a video -----------------------------------------------------

    // Shows a video for `position` on its first ready network; the outcome
    // comes later. When none is ready, posts kNoVideoNotification unless the
    // position offers videos unasked ("start", "backlobby", "levelup",
    // "collect").
    void showAds(const std::string& position);
    // The first ready network of `networks`; "" when none is or "null" comes
    // first. Unknown names are skipped.
    std::string getAvailableAdPf(const std::vector<std::string>& networks) const;
    // Shows a video on `network`; an unknown name does nothing.
    void showAdsForPf(const std::string& network);

    // --- The networks --------------------------------------------------------

    // Asks the Java side to load an AppLovin video, unless one is loading.
    void loadApplovinIncentivizedInterstitial();
    // Asks the Java side to set up Vungle.
    void initVungleAds();

    // A Java side that lacks a readiness method counts as not ready.
    bool isApplovinAdsPlayable() const { return applovinLoadState == APPLOVIN_LOADED; }
    void showApplovinIncentivizedInterstitial();
    bool isVungleAdsPlayable() const { return vunglePlayable; }
    void showVungleAds();
    bool isAdColonyAvailable() const;
    void showAdColony();
    bool isUnityAdAvailable() const;
    void showUnityAd();
    bool isFbAdAvailable() const;
    void showFbAd();
    bool isAdmobAdAvailable() const;
    void showAdmobAd();
    bool isShuffleAdAvailable() const;
    void showShuffleAd(const std::string& name);

    // --- Background ----------------------------------------------------------

    // The application shell calls these when the app goes to the background
    // and when it comes back; outcomes are held in between.
    void onAppPause();
    void onAppResume();
    // Announces the outcome held during the background (only the last one
    // survives); the shell calls it one second after the return.
    void onFreeCoinCallback();
    // Records `state` and, unless the app is in the background, announces it
    // (2 to 5; 0 and 1 are only recorded).
    void onFreeCoinCallback(FREE_COIN_PLAY_STATE state);

    // The game's music keeps playing under a video.
    void pauseMusic() {}
    void resumeMusic() {}

    // --- Network reports (engine thread) --------------------------------------

    void onApplovinAdReceived();
    void onApplovinFailedToReceiveAd(int errorCode);
    void onApplovinUserRewardVerified();
    void onApplovinUserOverQuota();
    void onApplovinUserRewardRejected();
    void onApplovinValidationRequestFailed(int errorCode);
    void onApplovinVideoPlaybackBegan();
    void onVungleAdPlayableChanged(bool playable);
    void onVungleAdStart();
    // A completed view earns the reward one second later; a second completed
    // view within that second earns nothing more.
    void onVungleVideoView(bool completedView, int watchedMillis, int videoMillis);
    void onAdColonyV4VCReward(bool success, int amount, const std::string& name);
    // A video that was not shown (second flag false) counts as failed.
    void onAdColonyAdAttemptFinished(bool canceled, bool shown, bool skipped, bool noFill);
    void onAdColonyAdStarted();
    void onUnityAdVideoCompleted(const std::string& rewardKey, bool skipped);
    void onUnityAdVideoStarted();
    // The game needs nothing from these reports.
    void onApplovinUserDeclinedToViewAd() {}
    void onApplovinVideoPlaybackEnded(double, bool) {}
    void onVungleAdEnd(bool) {}
    void onVungleAdUnavailable() {}
    void onAdColonyAvailabilityChange(bool) {}
    void onUnityAdFetchCompleted() {}
    void onUnityAdFetchFailed() {}
    void onUnityAdHide() {}
    void onUnityAdShow() {}

    // --- State ---------------------------------------------------------------

    int getApplovinLoadState() const { return applovinLoadState; }
    // The last outcome; idle again once an outcome of 2 to 5 is announced.
    FREE_COIN_PLAY_STATE getPlayState() const { return playState; }
    // The network of the last video showAds started.
    const std::string& getPlatform() const { return platform; }
    // The position of the last showAds call: the name of the reward event.
    const std::string& getAdsPosition() const { return adsPosition; }

private:
    FreeCoinClient();

    void announce(FREE_COIN_PLAY_STATE state);

    static std::unique_ptr<FreeCoinClient> _instance;

    bool vunglePlayable;
    int pauseCount = 0;
    int applovinLoadState = APPLOVIN_NOT_LOADED;
    FREE_COIN_PLAY_STATE playState = FREE_COIN_PLAY_IDLE;
    std::string platform;
    std::string adsPosition;
    // Whether the client ever scheduled on the engine's scheduler, and so
    // must unschedule there when it goes.
    bool usedScheduler = false;
};

} // namespace slots_kelvo
