// The bonus step of the result sequence: the bonus cells' animation, the
// launcher that starts the machine's bonus game, and the return from it.

#include "play/SlotsSymbolLayer.h"

#include "core/Retained.h"
#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "play/BonusGameSeam.h"
#include "play/CueAnimation.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"
#include "state/SaturatingInt.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <array>

namespace slots_kelvo {

namespace {

const char* const kBonus = "Bonus";

// The machines whose bonus starts a game ("luxury" pays its bonus at once).
const std::array<const char*, 13> kMachinesWithBonusGames{
    {"oz", "forest", "ocean", "australia", "farm", "pirates", "sop", "jurassic", "fruit", "candy", "vampire",
     "vegas", "grich"}};

bool hasBonusGame() {
    for (const char* tag : kMachinesWithBonusGames) {
        if (PlayScreenState::isMachine(tag)) {
            return true;
        }
    }
    return false;
}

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
        engine::log("reels", "no scored line carries the bonus win %d: the session goes on without the bonus",
                    result->bonusWin);
        finishBonus(result, false);
        return;
    }
    std::vector<SymbolSprite*> cells;
    const int firstColumn = columnZeroCovered() ? 1 : 0;
    for (int col = firstColumn; col < ReelGeometry::COLUMNS && static_cast<size_t>(col) < line->pattern.size();
         ++col) {
        const int row = line->pattern[static_cast<size_t>(col)];
        const size_t index = static_cast<size_t>(ReelGeometry::cellIndex(col, row + 1));
        if (row < 0 || row > 2 || index >= PlayScreenState::reelSprites.size()) {
            continue;
        }
        SymbolSprite* cell = PlayScreenState::reelSprites.at(index);
        if (cell->symbolName == kBonus) {
            cells.push_back(cell);
        }
    }
    awaited.expect(AwaitedStep::BONUS_GAME, result);
    std::shared_ptr<SpinResult> held = retained(result);
    playCueAnimations(this, cells, [this, held] { onBonusAnimationEnd(held.get()); });
}

void SlotsSymbolLayer::onBonusAnimationEnd(SpinResult* result) {
    if (PlayScreenState::quitting || !awaited.isAwaited(AwaitedStep::BONUS_GAME, result)) {
        return;
    }
    for (SymbolSprite* cell : PlayScreenState::reelSprites) {
        if (cell->symbolName == kBonus) {
            cell->stopSymbolAction();
        }
    }
    if (PlayScreenState::isMachine("luxury")) {
        // No game: the spin's report already carried these coins.
        result->bonusWin =
            luxuryBonusCoins(result->bonusWin, SlotsController::getInstance()->getCurrentBet(), result->multiplier);
        engine::NotificationCenter::getInstance()->postNotification(
            "MSG_UPDATE_WIN_LABEL", saturateToInt(static_cast<long long>(result->totalWin) + result->bonusWin));
        post("MSG_DO_COINS_ANIMATION");
        onBonusEnd(result);
        return;
    }
    if (!hasBonusGame()) {
        engine::log("reels", "machine %s has no bonus game: the session goes on without the bonus",
                    PlayScreenState::theme ? PlayScreenState::theme->tag.c_str() : "(none)");
        awaited.clear();
        finishBonus(result, false);
        return;
    }
    bonusGame->start(result);
}

void SlotsSymbolLayer::onBonusEnd(SpinResult* answered) {
    SpinResult* result = answered ? answered : PlayScreenState::spinResult;
    if (!awaited.take(AwaitedStep::BONUS_GAME, answered) || !result) {
        return;
    }
    finishBonus(result, true);
}

void SlotsSymbolLayer::finishBonus(SpinResult* result, bool credit) {
    if (playedInLiveRoom()) {
        post("MSG_UPDATE_ROOM_INFO");
    }
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    // The "sop" machine's wheel pays spells, not coins.
    if (credit && !PlayScreenState::isMachine("sop")) {
        PlayScreenState::sessionWin =
            saturateToInt(static_cast<long long>(PlayScreenState::sessionWin) + result->bonusWin);
        updateShowingCoins(result->bonusWin);
    }
    if (result->freeSpins >= 1) {
        startNewFreeSpinWithResult(result);
    } else {
        goonFreeSpinOrEnd(result);
    }
}

} // namespace slots_kelvo
