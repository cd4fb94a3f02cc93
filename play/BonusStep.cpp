// The bonus step of the result sequence: the bonus cells' animation, the
// hand-over to the bonus launcher, and the return from the machine's game.

#include "play/SlotsSymbolLayer.h"

#include "core/Retained.h"
#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "play/BonusLaunch.h"
#include "play/CueAnimation.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"
#include "state/Me.h"
#include "state/SaturatingInt.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kBonus = "Bonus";

void post(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

// The first scored line whose bonus score is the result's bonus win.
const ScoredLine* bonusLine(const SpinResult& result) {
    for (const ScoredLine* line : result.scoredLines) {
        if (line && line->bonusScore == result.bonusWin) {
            return line;
        }
    }
    return nullptr;
}

} // namespace

void SlotsSymbolLayer::onBonusStart(SpinResult* result) {
    post("MSG_STOP_DRAW_LINE");
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->playEffect("bonus.mp3");

    const ScoredLine* line = bonusLine(*result);
    if (!line) {
        engine::log("reels", "no scored line carries the bonus win %lld: the session goes on without the bonus",
                    result->bonusWin);
        // Nothing is awaited yet, so the step is finished directly. Without credit it still
        // resumes the music paused above and still starts any free spins the result carries.
        finishBonus(result, false);
        return;
    }
    std::vector<SymbolSprite*> cells;
    const int firstColumn = columnZeroCovered() ? 1 : 0;
    for (int col = firstColumn; col < ReelGeometry::COLUMNS && static_cast<size_t>(col) < line->pattern.size();
         ++col) {
        const int row = line->pattern[static_cast<size_t>(col)];
        // Pattern rows 0, 1 and 2 address rows 1, 2 and 3 of the reel's cells. The index is
        // computed before the row is checked, but used only once both checks have passed.
        const size_t index = static_cast<size_t>(ReelGeometry::cellIndex(col, row + 1));
        if (row < 0 || row > 2 || index >= PlayScreenState::reelSprites.size()) {
            continue;
        }
        SymbolSprite* cell = PlayScreenState::reelSprites.at(index);
        if (cell->symbolName == kBonus) {
            cells.push_back(cell);
        }
    }
    // This must come before the animations start: onBonusAnimationEnd drops a result that is not
    // awaited, and the bonus would then never go on.
    awaited.expect(AwaitedStep::BONUS_GAME, result);
    // The callback owns a share of the result, keeping it alive until the animations are over.
    std::shared_ptr<SpinResult> held = retained(result);
    playCueAnimations(this, cells, [this, held] { onBonusAnimationEnd(held.get()); });
}

void SlotsSymbolLayer::onBonusAnimationEnd(SpinResult* result) {
    // This only looks at the awaited step and leaves it in place, because onBonusEnd or
    // onBonusUnconfirmed has to take it later.
    if (PlayScreenState::quitting || !awaited.isAwaited(AwaitedStep::BONUS_GAME, result)) {
        return;
    }
    const BonusLauncher& launch = bonusLauncher();
    if (!launch) {
        engine::log("reels", "no bonus launcher is installed: the bonus is not played");
        onBonusUnconfirmed(result);
        return;
    }
    launch(this, result);
}

void SlotsSymbolLayer::onBonusEnd(SpinResult* answered) {
    SpinResult* result = answered ? answered : PlayScreenState::spinResult;
    // The step is matched against the answer as it was given, even when that is null; the current
    // spin's result only stands in afterwards, for finishing. An answer that does not match the
    // awaited step changes nothing here.
    if (!awaited.take(AwaitedStep::BONUS_GAME, answered) || !result) {
        return;
    }
    finishBonus(result, true);
}

void SlotsSymbolLayer::onBonusUnconfirmed(SpinResult* answered) {
    SpinResult* result = answered ? answered : PlayScreenState::spinResult;
    if (!awaited.take(AwaitedStep::BONUS_GAME, answered) || !result) {
        return;
    }
    engine::log("reels", "the bonus was not confirmed: nothing is credited and the session ends");
    if (playedInLiveRoom()) {
        post("MSG_UPDATE_ROOM_INFO");
    }
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    // This path bypasses finishBonus, so neither remaining free spins nor those of this result are
    // played.
    freeSpinsLeft = 0;
    showServerCoins();
    onSpinSessionEnd(result);
}

void SlotsSymbolLayer::showServerCoins() {
    Me* me = SlotsController::getInstance()->getMe();
    if (!me) {
        return;
    }
    // A level's reward the panel has not granted yet is shown when it closes.
    const long long shown = me->coins - rewardToShow.coins;
    // With 1200 coins stored and a reward of 200 still to show, the target is 1000. The label is
    // told only when the target really changes.
    if (shown != PlayScreenState::targetCoins) {
        PlayScreenState::targetCoins = shown;
        post("MSG_UPDATE_COIN_LABEL");
    }
}

// Reached both after a played game and when no line carried the bonus; only the first credits
// coins. The credit comes before the next step, so the session's win already includes the bonus
// when free spins start or the session ends.
void SlotsSymbolLayer::finishBonus(SpinResult* result, bool credit) {
    if (playedInLiveRoom()) {
        post("MSG_UPDATE_ROOM_INFO");
    }
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    // The "sop" machine's wheel pays spells, not coins.
    if (credit && !PlayScreenState::isMachine("sop")) {
        // The bonus win is a 64-bit number, so the sum is formed at that width and only then
        // narrowed to an int.
        PlayScreenState::sessionWin = saturateToInt(PlayScreenState::sessionWin + result->bonusWin);
        updateShowingCoins(result->bonusWin);
    }
    if (result->freeSpins >= 1) {
        startNewFreeSpinWithResult(result);
    } else {
        goonFreeSpinOrEnd(result);
    }
}

} // namespace slots_kelvo
