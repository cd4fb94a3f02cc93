// The end of a spin session: the control bar's summary, the big or mega
// win, the last level-up check and the controls given back.

#include "play/SlotsSymbolLayer.h"

#include "core/SpinResult.h"
#include "engine/events/NotificationCenter.h"
#include "play/PlayScreenState.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

void SlotsSymbolLayer::onSpinSessionEnd(SpinResult* result) {
    // The control bar may answer inside the post.
    awaited.expect(AwaitedStep::SESSION_SUMMARY, result);
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN_SESSION_END", result);
}

void SlotsSymbolLayer::onFreeSpinDlgEnd(SpinResult* answered) {
    if (!awaited.take(AwaitedStep::SESSION_SUMMARY, answered)) {
        return;
    }
    freeSpinUIChange(false);
    SlotsController* controller = SlotsController::getInstance();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    const int win = PlayScreenState::sessionWin;
    awaited.expect(AwaitedStep::CELEBRATION, nullptr);
    if (win > 0 && controller->isMegaWin(win)) {
        centre->postNotification("MSG_SHOW_MEGA_WIN");
    } else if (win > 0 && controller->isBigWin(win)) {
        centre->postNotification("MSG_SHOW_BIG_WIN");
    } else {
        allActionsStopped();
    }
}

void SlotsSymbolLayer::allActionsStopped() {
    if (!awaited.take(AwaitedStep::CELEBRATION, nullptr)) {
        return;
    }
    checkLevelup(false, [this] { allActionsStoppedCallback(); });
}

void SlotsSymbolLayer::allActionsStoppedCallback() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("MSG_ENABLE_ALL_BTN");
    PlayScreenState::spinState = 0;
    centre->postNotification("MSG_ALLACTION_STOPPED");
}

} // namespace slots_kelvo
