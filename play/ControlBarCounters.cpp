// The control bar's counters and labels: the coin label that counts toward
// a new balance frame by frame, the experience bar that fills over 2.0 s,
// the win, bet, lines, total-bet and free-spin texts (the spell badges are
// SpellBadges.cpp).

#include "play/SlotsButtonLayer.h"

#include "core/Utils.h"
#include "engine/actions/ProgressTo.h"
#include "engine/events/NotificationPayload.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "play/PlayScreenState.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kCoinCountKey = "coinCount";
// Any change of the balance is counted in about this many frames.
constexpr long long kCoinCountFrames = 100;
constexpr float kExpFillSeconds = 2.0f;
// The cap of the bar shows only once the bar has something to close.
constexpr float kExpCapThreshold = 0.1f;

} // namespace

void SlotsButtonLayer::updateCoinLabel(const engine::NotificationPayload&) {
    // Where the previous count was heading; later changes start from the new target.
    labelCoins = PlayScreenState::shownCoins;
    PlayScreenState::shownCoins = PlayScreenState::targetCoins;
    if (labelCoins == PlayScreenState::targetCoins) {
        // A count still running may have left the label short of the target.
        unschedule(kCoinCountKey);
        showCoins(labelCoins);
        return;
    }
    const long long difference = PlayScreenState::targetCoins - labelCoins;
    coinStep = difference / kCoinCountFrames;
    if (coinStep == 0) {
        coinStep = difference > 0 ? 1 : -1;
    }
    schedule([this](float dt) { updateCoinLabelStep(dt); }, 0, kCoinCountKey);
}

void SlotsButtonLayer::updateCoinLabelStep(float) {
    const long long target = PlayScreenState::targetCoins;
    if ((coinStep > 0 && labelCoins >= target) || (coinStep <= 0 && labelCoins <= target)) {
        unschedule(kCoinCountKey);
        labelCoins = target;
    } else {
        // The last step stops at the target: the label never shows coins the player does not have.
        labelCoins = coinStep > 0 ? std::min(labelCoins + coinStep, target) : std::max(labelCoins + coinStep, target);
    }
    showCoins(labelCoins);
}

void SlotsButtonLayer::showCoins(long long coins) {
    if (coinLabel) {
        coinLabel->setString(Utils::toStringWithComma(coins));
    }
}

void SlotsButtonLayer::updatePbar(const engine::NotificationPayload& payload) {
    const float percent = SlotsController::getInstance()->getCurrentExpPercentage(payload.asInt());
    if (expBarCap) {
        expBarCap->setVisible(percent > kExpCapThreshold);
    }
    if (expBar) {
        expBar->stopAllActions();
        if (percent > lastExpPercent) {
            expBar->runAction(engine::ProgressTo::create(kExpFillSeconds, percent));
        } else {
            // The same value, or a lower one after a level-up: no filling backwards.
            expBar->setPercentage(percent);
        }
    }
    lastExpPercent = percent;
    if (expPercentLabel) {
        expPercentLabel->setString(Utils::to_string(percent) + "%");
    }
    if (levelLabel) {
        levelLabel->setString(Utils::toStringWithComma(PlayScreenState::shownLevel));
    }
}

void SlotsButtonLayer::updateWinLabel(const engine::NotificationPayload& payload) {
    if (winLabel) {
        // A line win and a bonus paid at once may pass the int range together.
        winLabel->setString(Utils::toStringWithComma(payload.asLongLong()));
    }
}

void SlotsButtonLayer::updateFreeSpin(const engine::NotificationPayload& payload) {
    if (freeSpinLabel) {
        freeSpinLabel->setString(Utils::to_string(payload.asInt()));
    }
}

void SlotsButtonLayer::updateBetLabel() {
    if (betLabel) {
        betLabel->setString(SlotsController::getInstance()->getCurrentBetString());
    }
}

void SlotsButtonLayer::updateLineLabel() {
    if (linesLabel) {
        linesLabel->setString(Utils::to_string(SlotsController::getInstance()->getCurrentLineCount()));
    }
}

void SlotsButtonLayer::updateTbetLabel() {
    if (totalBetLabel) {
        totalBetLabel->setString(SlotsController::getInstance()->getTotalBetString());
    }
}

} // namespace slots_kelvo
