/*
 * Keeps the play screen's shared state in static members that its parts read and write directly,
 * with a few helpers for the values that depend on each other. useLayout derives the window size
 * from the cell size, cellScenePosition relies on that size, and keepSpinResult keeps the count at
 * one reference for the current result. reset goes through the same helpers, so sizes and
 * references change there by the same rules.
 */
#include "play/PlayScreenState.h"

#include "core/SpinResult.h"
#include "play/SymbolSprite.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

constexpr int kWindowColumns = 5;
constexpr int kWindowRows = 3;

} // namespace

SlotTheme* PlayScreenState::theme = nullptr;
int PlayScreenState::spinState = 0;
SpinResult* PlayScreenState::spinResult = nullptr;
int PlayScreenState::sessionWin = 0;
long long PlayScreenState::shownCoins = 0;
long long PlayScreenState::targetCoins = 0;
unsigned int PlayScreenState::shownLevel = 0;
long long PlayScreenState::shownExp = 0;
int PlayScreenState::multiplier = 0;
bool PlayScreenState::wildSpellArmed = false;
bool PlayScreenState::quitting = false;
engine::Vector<SymbolSprite*> PlayScreenState::reelSprites;
bool PlayScreenState::tabletLayout = false;
engine::Size PlayScreenState::symbolSize;
engine::Size PlayScreenState::reelFrameSize;
engine::Size PlayScreenState::reelWindowSize;
engine::Vec2 PlayScreenState::reelWindowOrigin;
engine::Vec2 PlayScreenState::coinFlyFrom;
engine::Vec2 PlayScreenState::coinFlyTo;
engine::Vec2 PlayScreenState::expFlyFrom;
engine::Vec2 PlayScreenState::expFlyTo;
int PlayScreenState::freeSpinsWon = 0;
bool PlayScreenState::levelupShowing = false;
bool PlayScreenState::autoSpin = false;
int PlayScreenState::bombCount = 0;
int PlayScreenState::wildCount = 0;
int PlayScreenState::boost5Count = 0;
int PlayScreenState::lobbyValue = 0;

void PlayScreenState::useLayout(bool tablet) {
    tabletLayout = tablet;
    symbolSize = tablet ? engine::Size(300, 300) : engine::Size(253, 220);
    reelFrameSize = tablet ? engine::Size(1619, 980) : engine::Size(1318, 700);
    // The window spans only the three visible rows, not the fourth row kept above it: 253 x 5 =
    // 1265 by 220 x 3 = 660 on the phone, 1500 by 900 on the tablet.
    reelWindowSize = engine::Size(symbolSize.width * kWindowColumns, symbolSize.height * kWindowRows);
}

bool PlayScreenState::isMachine(const char* tag) {
    return theme && theme->tag == tag;
}

SymbolSprite* PlayScreenState::reelCell(int index) {
    return index >= 0 && static_cast<size_t>(index) < reelSprites.size() ? reelSprites.at(static_cast<size_t>(index))
                                                                         : nullptr;
}

engine::Vec2 PlayScreenState::cellScenePosition(const SymbolSprite& cell) {
    // reelWindowOrigin is the window's centre, while cell positions count from its lower-left
    // corner, so half the window is taken off: 632.5 and 330 on the phone.
    return cell.getPosition() + reelWindowOrigin - engine::Vec2(reelWindowSize.width / 2, reelWindowSize.height / 2);
}

void PlayScreenState::keepSpinResult(SpinResult* result) {
    // Retaining comes first for the case where `result` is already the stored one: releasing first
    // could drop its last reference and destroy it.
    if (result) {
        result->retain();
    }
    if (spinResult) {
        spinResult->release();
    }
    spinResult = result;
}

void PlayScreenState::reset() {
    theme = nullptr;
    spinState = 0;
    keepSpinResult(nullptr);
    sessionWin = 0;
    shownCoins = 0;
    targetCoins = 0;
    shownLevel = 0;
    shownExp = 0;
    // 1 means no boost; the 0 of the static initialiser is gone after the first reset.
    multiplier = 1;
    wildSpellArmed = false;
    quitting = false;
    reelSprites.clear();
    useLayout(false);
    reelWindowOrigin = engine::Vec2();
    coinFlyFrom = engine::Vec2();
    coinFlyTo = engine::Vec2();
    expFlyFrom = engine::Vec2();
    expFlyTo = engine::Vec2();
    freeSpinsWon = 0;
    levelupShowing = false;
    autoSpin = false;
    bombCount = 0;
    wildCount = 0;
    boost5Count = 0;
    lobbyValue = 0;
}

} // namespace slots_kelvo
