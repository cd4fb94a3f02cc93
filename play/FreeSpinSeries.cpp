// Free-spin series: won free spins (after the scatters' animation), gift
// free spins, and the choice between the next free spin and the session's end.

#include "play/SlotsSymbolLayer.h"

#include "core/Retained.h"
#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "play/CueAnimation.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"
#include "state/SaturatingInt.h"

namespace slots_kelvo {

namespace {

const char* const kScatter = "Scatter";

void post(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

} // namespace

void SlotsSymbolLayer::startNewFreeSpinWithResult(SpinResult* result) {
    std::shared_ptr<SpinResult> held = retained(result);
    checkLevelup(true, [this, held] { startNewFreeSpinWithResultCallback(held.get()); });
}

void SlotsSymbolLayer::startNewFreeSpinWithResultCallback(SpinResult* result) {
    if (PlayScreenState::quitting) {
        return;
    }
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // A retrigger inside a running series announces nothing.
    if (freeSpinsLeft < 1 && result->freeSpins > 0) {
        centre->postNotification("MSG_ON_FREE_SPIN_START", result->freeSpins);
    }
    post("MSG_STOP_DRAW_LINE");
    freeSpinsLeft = saturateToInt(static_cast<long long>(freeSpinsLeft) + result->freeSpins);
    PlayScreenState::freeSpinsWon = saturateToInt(static_cast<long long>(PlayScreenState::freeSpinsWon) + result->freeSpins);

    std::vector<SymbolSprite*> scatters;
    const size_t first = columnZeroCovered() ? static_cast<size_t>(ReelGeometry::ROWS) : 0;
    for (size_t index = 0; index < PlayScreenState::reelSprites.size(); ++index) {
        SymbolSprite* cell = PlayScreenState::reelSprites.at(index);
        cell->stopSymbolAction();
        if (index >= first && cell->symbolName == kScatter) {
            scatters.push_back(cell);
        }
    }
    // The scatter sound comes with a scatter's animation: free spins a bonus
    // game gave, with no scatter shown, start without it.
    if (!scatters.empty()) {
        engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
        audio->stopBackgroundMusic(false);
        audio->playEffect("scatter.mp3");
    }
    std::shared_ptr<SpinResult> held = retained(result);
    playCueAnimations(this, scatters, [this, held] {
        if (PlayScreenState::quitting) {
            return;
        }
        freeSpinUIChange(true);
        engine::SimpleAudioEngine::getInstance()->playBackgroundMusic("auto_free_spin.mp3", true);
        startSpin(true, held->multiplier, held->wildSpellUsed);
    });
}

void SlotsSymbolLayer::startGiftFreeSpin(int count) {
    if (count < 1 || PlayScreenState::spinState != 0) {
        engine::log("reels", "a gift of %d free spins starts nothing in spin state %d", count,
                    PlayScreenState::spinState);
        return;
    }
    freeSpinsLeft = saturateToInt(static_cast<long long>(freeSpinsLeft) + count);
    PlayScreenState::freeSpinsWon = saturateToInt(static_cast<long long>(PlayScreenState::freeSpinsWon) + count);
    PlayScreenState::sessionWin = 0;
    freeSpinUIChange(true);
    engine::NotificationCenter::getInstance()->postNotification("MSG_ON_FREE_SPIN_START", count);
    post("MSG_DISABLE_ALL_BTN");
    post("MSG_STOP_DRAW_LINE");
    // Gift free spins run without the boost and without the wild spell.
    startSpin(true, 1, false);
}

void SlotsSymbolLayer::goonFreeSpinOrEnd(SpinResult* result) {
    if (PlayScreenState::quitting) {
        return;
    }
    if (!result->isFreeSpin || freeSpinsLeft < 1) {
        onSpinSessionEnd(result);
        return;
    }
    std::shared_ptr<SpinResult> held = retained(result);
    checkLevelup(true, [this, held] { goonFreeSpinOrEndCallback(held.get()); });
}

void SlotsSymbolLayer::goonFreeSpinOrEndCallback(SpinResult* result) {
    if (PlayScreenState::quitting) {
        return;
    }
    // The multiplier and the wild spell of the spin that won the series carry through it.
    startSpin(true, result->multiplier, result->wildSpellUsed);
}

} // namespace slots_kelvo
