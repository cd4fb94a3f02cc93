// What each ad network's reports mean to the free-coin client.
#include "app/platform/FreeCoinClient.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

namespace slots_kelvo {

namespace {

// Together with the client as target, this key identifies the pending reward in the scheduler.
const char* const kVungleRewardKey = "vungle";
const float kVungleRewardDelay = 1.0f;

} // namespace

void FreeCoinClient::onApplovinAdReceived() {
    applovinLoadState = APPLOVIN_LOADED;
}

// Leaving the loading state lets the next load request through; the error code is not used.
void FreeCoinClient::onApplovinFailedToReceiveAd(int) {
    applovinLoadState = APPLOVIN_LOAD_FAILED;
}

void FreeCoinClient::onApplovinUserRewardVerified() {
    onFreeCoinCallback(FREE_COIN_PLAY_REWARDED);
}

void FreeCoinClient::onApplovinUserOverQuota() {
    onFreeCoinCallback(FREE_COIN_PLAY_OVER_QUOTA);
}

void FreeCoinClient::onApplovinUserRewardRejected() {
    onFreeCoinCallback(FREE_COIN_PLAY_REJECTED);
}

void FreeCoinClient::onApplovinValidationRequestFailed(int) {
    onFreeCoinCallback(FREE_COIN_PLAY_FAILED);
}

void FreeCoinClient::onApplovinVideoPlaybackBegan() {
    // A video starting never hides an outcome still to be announced.
    if (playState == FREE_COIN_PLAY_IDLE) {
        playState = FREE_COIN_PLAY_STARTED;
    }
}

void FreeCoinClient::onVungleAdPlayableChanged(bool playable) {
    vunglePlayable = playable;
}

void FreeCoinClient::onVungleAdStart() {
    // The started state lies below the announced range, so this records it and dispatches nothing.
    onFreeCoinCallback(FREE_COIN_PLAY_STARTED);
    pauseMusic();
}

void FreeCoinClient::onVungleVideoView(bool completedView, int, int) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // If completed views arrive at 0 s and 0.4 s, the second finds the key still scheduled and
    // returns, so one reward follows at about 1 s.
    if (!completedView || scheduler->isScheduled(kVungleRewardKey, this)) {
        return;
    }
    // Set before scheduling, so the destructor removes the callback, which holds a bare pointer to
    // this client.
    usedScheduler = true;
    // Going through onFreeCoinCallback means the pause count is tested when the delay ends, not
    // when the view was reported.
    scheduler->scheduleOnce([this](float) { onFreeCoinCallback(FREE_COIN_PLAY_REWARDED); }, this,
                            kVungleRewardDelay, kVungleRewardKey);
}

// Amount and name are ignored; only the flag chooses between a reward and a rejection.
void FreeCoinClient::onAdColonyV4VCReward(bool success, int, const std::string&) {
    onFreeCoinCallback(success ? FREE_COIN_PLAY_REWARDED : FREE_COIN_PLAY_REJECTED);
}

void FreeCoinClient::onAdColonyAdAttemptFinished(bool, bool shown, bool, bool) {
    // A shown video settles nothing here, as its outcome comes with the separate reward report.
    if (!shown) {
        onFreeCoinCallback(FREE_COIN_PLAY_FAILED);
    }
}

void FreeCoinClient::onAdColonyAdStarted() {
    onFreeCoinCallback(FREE_COIN_PLAY_STARTED);
    pauseMusic();
}

void FreeCoinClient::onUnityAdVideoCompleted(const std::string&, bool skipped) {
    // A skipped video leaves the play state unchanged and dispatches no event.
    if (!skipped) {
        onFreeCoinCallback(FREE_COIN_PLAY_REWARDED);
    }
}

void FreeCoinClient::onUnityAdVideoStarted() {
    onFreeCoinCallback(FREE_COIN_PLAY_STARTED);
}

} // namespace slots_kelvo
