// The lobby's coin counter: it counts to a new amount over a hundred frames
// or so instead of jumping, in 64 bits.
#include "lobby/LobbyMainLayer.h"

#include "core/Utils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationPayload.h"
#include "engine/nodes/Label.h"
#include "lobby/LobbyExtras.h"
#include "state/Me.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kCountKey = "updateCoinLabelStep";
const char* const kCoinSound = "coins_fly.mp3";
// A count takes about this many frames.
constexpr int64_t kCountFrames = 100;

} // namespace

int64_t LobbyMainLayer::coinStepFor(int64_t shown, int64_t target) {
    const int64_t step = (target - shown) / kCountFrames;
    if (step != 0) {
        return step;
    }
    return target > shown ? 1 : -1;
}

void LobbyMainLayer::updateShowingCoin(int64_t delta, bool playSound) {
    if (playSound) {
        engine::SimpleAudioEngine::getInstance()->playEffect(kCoinSound, false, 1.0f, 0.0f, 1.0f);
    }
    // A count still running jumps to its end first.
    shownCoins = targetCoins;
    targetCoins += delta;
    if (shownCoins == targetCoins) {
        unschedule(kCountKey);
        return;
    }
    coinStep = coinStepFor(shownCoins, targetCoins);
    if (!isScheduled(kCountKey)) {
        schedule([this](float dt) { updateCoinLabelStep(dt); }, 0, kCountKey);
    }
}

void LobbyMainLayer::updateCoinLabelStep(float) {
    const bool done = (coinStep <= 0 && shownCoins <= targetCoins) || (coinStep > 0 && shownCoins >= targetCoins);
    int64_t value = targetCoins;
    if (done) {
        unschedule(kCountKey);
    } else {
        // The last step stops at the target: the counter never shows more than it counts to.
        shownCoins = coinStep > 0 ? std::min(shownCoins + coinStep, targetCoins)
                                  : std::max(shownCoins + coinStep, targetCoins);
        value = shownCoins;
    }
    if (coinLabel) {
        coinLabel->setString(Utils::toStringWithComma(value));
    }
}

void LobbyMainLayer::countToPlayerCoins(bool playSound) {
    const Me* me = SlotsController::getInstance()->getMe();
    updateShowingCoin(me ? me->coins - targetCoins : 0, playSound);
}

void LobbyMainLayer::onUpdateShowingCoin(const engine::NotificationPayload& coins) {
    updateCollectState();
    updateShowingCoin(coins.asLongLong(), true);
}

void LobbyMainLayer::onCoinPurchased(const engine::NotificationPayload& coins) {
    // Purchases and prizes are posted in 64 bits: read them whole.
    updateShowingCoin(coins.asLongLong(), true);
    updateCollectState();
}

void LobbyMainLayer::onFreeCoinApplied(const engine::NotificationPayload&) {
    // The server's reply is applied already: show what it stored.
    countToPlayerCoins(true);
}

void LobbyMainLayer::onSpellPurchased(const engine::NotificationPayload&) { updateCollectState(); }

void LobbyMainLayer::showFbCoinAnimation() {
    LobbyExtras::get().flyBindingCoins(this);
    engine::SimpleAudioEngine::getInstance()->playEffect(kCoinSound, false, 1.0f, 0.0f, 1.0f);
}

} // namespace slots_kelvo
