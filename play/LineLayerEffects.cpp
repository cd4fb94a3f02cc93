// The line layer's celebrations, level-up panel, symbol effects and flights
// stand in here until they are built: each answers as the effect would when
// it ends, on a later frame (see EffectSeam).

#include "play/SymbolLineLayer.h"

#include "core/SpinResult.h"
#include "engine/events/NotificationCenter.h"
#include "play/LevelUnlock.h"
#include "play/PlayScreenState.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kLevelupCloseKey = "levelup_panel_closes";

} // namespace

void SymbolLineLayer::showBigWin() {
    celebration.start();
}

void SymbolLineLayer::showMegaWin() {
    celebration.start();
}

void SymbolLineLayer::showLevelup(int) {
    // With no panel to close, it closes by itself on the next frame.
    levelupOpen = true;
    scheduleOnce([this](float) { dismissLevelup(); }, 0.0f, kLevelupCloseKey);
}

void SymbolLineLayer::dismissLevelup() {
    if (!levelupOpen) {
        return;
    }
    levelupOpen = false;
    unschedule(kLevelupCloseKey);
    PlayScreenState::levelupShowing = false;
    SlotsController* controller = SlotsController::getInstance();
    Me* me = controller->getMe();
    SlotTheme* unlocked = machineUnlockedBetween(controller->getThemes(), PlayScreenState::shownLevel,
                                                 me ? static_cast<unsigned int>(me->xpLevel) : 0u);
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    if (unlocked) {
        centre->postNotification("MSG_SHOW_GAME_UNLOCK_DLG", unlocked);
    } else {
        centre->postNotification("MSG_ON_LEVELUP_DISMISSED");
    }
}

void SymbolLineLayer::startCoinsAnimation() {}

void SymbolLineLayer::startExpAnimation(const engine::NotificationPayload&) {}

void SymbolLineLayer::showFiveOfKind(SpinResult* result) {
    fiveOfKind.start(result);
}

void SymbolLineLayer::showWildInline(SpinResult* result) {
    inlineWild.start(result);
}

void SymbolLineLayer::showWildSpellAnimation() {}

void SymbolLineLayer::removeWildSpellAnimation() {}

} // namespace slots_kelvo
