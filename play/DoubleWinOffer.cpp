// The control bar's double-win offer: the button that fades in over the win
// panel after a winning session, the card gamble it pushes, and what the
// bar shows when that game ends.

#include "play/DoubleWinOffer.h"

#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "play/BonusLaunch.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"

namespace slots_kelvo {

namespace {

constexpr float kFadeSeconds = 1.0f;

} // namespace

// `last` is tested before its fields are read, so a null result answers false.
bool doubleWinOffered(bool autoSpin, const SpinResult* last, long long sessionWin) {
    return !autoSpin && last && !last->isFreeSpin && last->bonusWin == 0 && sessionWin > 0;
}

void SlotsButtonLayer::enableCardgameBtn() {
    if (doubleWinItem) {
        doubleWinItem->setEnabled(true);
        // A fade still running would go on changing the opacity against the new one, so it is
        // stopped first.
        doubleWinItem->stopAllActions();
        doubleWinItem->setOpacity(0);
        doubleWinItem->runAction(engine::FadeIn::create(kFadeSeconds));
    }
}

void SlotsButtonLayer::disableCardgameBtn() {
    if (doubleWinItem) {
        doubleWinItem->setEnabled(false);
        doubleWinItem->stopAllActions();
        doubleWinItem->runAction(engine::FadeOut::create(kFadeSeconds));
    }
}

void SlotsButtonLayer::offerDoubleWin() {
    // The enabled flag doubles as "already offered": a repeated call does not restart the fade-in.
    if (doubleWinItem && !doubleWinItem->isEnabled() &&
        doubleWinOffered(PlayScreenState::autoSpin, PlayScreenState::spinResult, PlayScreenState::sessionWin)) {
        enableCardgameBtn();
    }
}

void SlotsButtonLayer::withdrawDoubleWin() {
    if (doubleWinItem && doubleWinItem->isEnabled()) {
        disableCardgameBtn();
    }
}

void SlotsButtonLayer::pressDoubleWin() {
    // This comes before the checks, so a press ends auto-spin even when no gamble follows.
    if (PlayScreenState::autoSpin) {
        stopAutoSpin();
    }
    if (!doubleWinItem || !doubleWinItem->isEnabled() || PlayScreenState::sessionWin <= 0) {
        return;
    }
    const DoubleWinGame& make = doubleWinGame();
    // An unset maker and one that returns null end alike: the button stays enabled.
    engine::Scene* game = make ? make(PlayScreenState::theme, PlayScreenState::sessionWin) : nullptr;
    if (!game) {
        engine::log("bar", "the double-win game cannot be made");
        return;
    }
    // One win is gambled once: the button takes no second press meanwhile.
    doubleWinItem->setEnabled(false);
    engine::Director::getInstance()->pushScene(game);
}

void SlotsButtonLayer::onCardgameEnd(const engine::NotificationPayload& payload) {
    // A payload that is no integer counts as 0, which leaves coins and label alone but still fades
    // the button out. The change is signed: after a session win of 500, -500 makes the label show
    // 0 and +500 makes it show 1,000.
    const long long change = payload.isInt() ? payload.asLongLong() : 0;
    if (change != 0) {
        PlayScreenState::targetCoins = PlayScreenState::shownCoins + change;
        engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_COIN_LABEL");
        if (winLabel) {
            winLabel->setString(Utils::toStringWithComma(PlayScreenState::sessionWin + change));
        }
    }
    // Called directly, not through withdrawDoubleWin(): the press has already disabled the button,
    // so that method's guard would skip the fade-out.
    disableCardgameBtn();
}

} // namespace slots_kelvo
