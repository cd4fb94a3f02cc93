// The level-up check between the steps of a session: the panel, the
// level's reward, the wait for its dismissal, and the level-table rows
// asked ahead of time.

#include "play/SlotsSymbolLayer.h"

#include "app/platform/FreeCoinClient.h"
#include "core/Value.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"
#include "play/PlayScreenState.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "social/Facebook.h"
#include "state/Me.h"
#include "state/SaturatingInt.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

constexpr float kAutoDismissSeconds = 5.0f;
// Rows asked at once, from the level that lacks one.
constexpr int kRowsAsked = 9;
// Levels are asked for this far ahead of the one reached.
constexpr int kRowsAhead = 3;
// From this level on, closing the panel offers the "levelup" video.
constexpr int kLevelupVideoLevel = 8;
constexpr int kAccepted = 200;

int playerLevel() {
    Me* me = SlotsController::getInstance()->getMe();
    return me ? me->xpLevel : 0;
}

void post(const char* name, int value) {
    engine::NotificationCenter::getInstance()->postNotification(name, value);
}

} // namespace

void SlotsSymbolLayer::checkLevelup(bool autoDismiss, std::function<void()> then) {
    if (PlayScreenState::quitting) {
        return;
    }
    const int level = playerLevel();
    if (!(PlayScreenState::shownLevel < static_cast<unsigned int>(level))) {
        if (then) {
            then();
        }
        return;
    }
    Me* me = SlotsController::getInstance()->getMe();
    PlayScreenState::shownExp = me->currentLevelXp;
    PlayScreenState::levelupShowing = true;
    levelupContinuation = std::move(then);
    awaited.expect(AwaitedStep::LEVELUP_PANEL, nullptr);
    post("MSG_SHOW_LEVELUP", level);
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->playEffect("level_up.mp3");
    if (autoDismiss) {
        scheduleOnce([this](float elapsed) { autoDismissLevelup(elapsed); }, kAutoDismissSeconds, "levelup_dismiss");
    }
    vorn::facebook::Facebook::getInstance()->postScore(level);
    loadLevelInfoIfNeed(level + kRowsAhead);
}

void SlotsSymbolLayer::autoDismissLevelup(float) {
    if (PlayScreenState::levelupShowing) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_DISMISS_LEVELUP");
    }
}

void SlotsSymbolLayer::onLevelupDismissed() {
    if (!awaited.take(AwaitedStep::LEVELUP_PANEL, nullptr)) {
        return;
    }
    PlayScreenState::levelupShowing = false;
    const int level = playerLevel();
    // What the accepted reports credited for the levels reached, so the
    // shown amounts never hold a reward the server did not store; a level
    // whose row was missing when it was reported gave nothing.
    const LevelReward reward = rewardToShow;
    rewardToShow = LevelReward();
    updateShowingCoins(reward.coins);
    post("MSG_UPDATE_BOMB_COUNT", reward.bombs);
    post("MSG_UPDATE_WILD_COUNT", reward.wildSpells);
    post("MSG_UPDATE_BOOST5_COUNT", reward.boost5s);

    PlayScreenState::shownLevel = static_cast<unsigned int>(level);
    post("MSG_UPDATE_PBAR", 0);
    // The continuation may wait for another level-up: it is taken out first.
    std::function<void()> then = std::move(levelupContinuation);
    levelupContinuation = nullptr;
    if (then) {
        then();
    }
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    if (level >= kLevelupVideoLevel) {
        FreeCoinClient::getInstance()->showAds("levelup");
    }
}

void SlotsSymbolLayer::loadLevelInfoIfNeed(int level) {
    if (level < 1 || SlotsController::getInstance()->getLevelInfo(static_cast<unsigned int>(level))) {
        return;
    }
    ValueVector levels;
    for (int row = 0; row < kRowsAsked; ++row) {
        levels.push_back(Value(saturateToInt(static_cast<long long>(level) + row)));
    }
    SlotsKelvoClient::getInstance()->getLevelInformation(levels);
}

void SlotsSymbolLayer::onLevelInfoCallback(engine::EventCustom* event) {
    auto* response = event ? static_cast<SlotsKelvoResponse*>(event->getUserData()) : nullptr;
    if (!response || response->result["code"].asInt() != kAccepted) {
        return;
    }
    const Value& levels = response->result["levels"];
    if (levels.getType() != Value::Type::VECTOR) {
        return;
    }
    SlotsController::getInstance()->parseLevelInfo(levels.asValueVector(), false);
}

} // namespace slots_kelvo
