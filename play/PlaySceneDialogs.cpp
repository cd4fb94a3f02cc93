/*
 * Answers notifications by opening the play scene's dialogs, along with a few other scene actions.
 * observeOpeners registers the table of handlers with the notification centre; a posted message
 * then runs its handler, which typically creates a dialog from the payload or from PlayScreenState
 * and hands it to addDialog. A dialog that cannot be built is logged. For the free-spin summary
 * and the machine-unlocked dialog, the message that lets the game go on is then posted on a later
 * frame. The busy and tournament result dialogs carry tags, by which they are found again.
 */
#include "play/PlayScene.h"

#include "core/Retained.h"
#include "core/SpinResult.h"
#include "dialogs/CoinShop.h"
#include "dialogs/FreeCoinDlg.h"
#include "dialogs/FreeCoinResultPicture.h"
#include "dialogs/FreeSpinEnd.h"
#include "dialogs/GameUnlocked.h"
#include "dialogs/LiveEndDlg.h"
#include "dialogs/LiveExpiredDlg.h"
#include "dialogs/LoadingLayer.h"
#include "dialogs/PayTable.h"
#include "dialogs/RateDlg.h"
#include "dialogs/SettingsDlg.h"
#include "dialogs/SpellShop.h"
#include "dialogs/SpellInfo.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "play/EffectEnd.h"
#include "play/PlayScreenState.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

using Opener = void (PlayScene::*)(const engine::NotificationPayload&);

// Pairs a message with the PlayScene method that answers it. Every opener has to take a
// NotificationPayload, even where it ignores it, to fit the one pointer type.
struct Observed {
    const char* notification;
    Opener opener;
};

// Observed in this order, whether or not the scene is on the stage.
const Observed kOpeners[] = {
    {"MSG_SHOW_SPELLSHOP", &PlayScene::showSpellShop},
    {"MSG_SHOW_COINSHOP", &PlayScene::showCoinShop},
    {"MSG_SHOW_OUTOFCOIN", &PlayScene::showOutofCoinAd},
    {"MSG_SHOW_PAYTABLE", &PlayScene::showPayTable},
    {"MSG_SHOW_FREE_END_DLG", &PlayScene::showFreeEndDlg},
    {"MSG_SHOW_GAME_UNLOCK_DLG", &PlayScene::showGameUnlockedDlg},
    {"MSG_SHOW_SETTINGS_DLG", &PlayScene::showSettingsDlg},
    {"MSG_SHOW_SPELLINFO", &PlayScene::showSpellInfo},
    {"MSG_LOGIN", &PlayScene::login},
    {"MSG_LOGOUT", &PlayScene::logout},
    {"MSG_SHOW_WILD_MAGIC", &PlayScene::showWildMagic},
    {"MSG_SHOW_RATEUS", &PlayScene::showRateUs},
    {"MSG_SHOW_LOADING", &PlayScene::showLoading},
    {"MSG_HIDE_LOADING", &PlayScene::hideLoading},
    {"MSG_SHOW_LIVE_END_DLG", &PlayScene::showLiveEndDlg},
    {"MSG_SHOW_LIVE_EXPIRED_DLG", &PlayScene::showLiveExpiredDlg},
    {"MSG_SHOW_FREE_COIN_FAILED_DLG", &PlayScene::showFreeCoinFailedDlg},
};

// Gives null when the payload's object is null or of another type; showFreeEndDlg hands that null
// on to FreeSpinEnd::create.
SpinResult* resultOf(const engine::NotificationPayload& payload) {
    return dynamic_cast<SpinResult*>(payload.asObject());
}

} // namespace

void PlayScene::observeOpeners() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (const Observed& observed : kOpeners) {
        centre->addObserver(this, observed.opener, observed.notification);
    }
}

void PlayScene::cannotOpenYet(const char* what) {
    engine::log("play", "%s is not built yet: it cannot be opened", what);
}

// Takes the result of a create call as it is: null adds nothing and returns false, which leaves
// the caller to log or to carry on another way. The tag matters for dialogs looked up later with
// getChildByTag.
bool PlayScene::addDialog(DialogLayer* dialog, int tag) {
    if (!dialog) {
        return false;
    }
    addChild(dialog, DIALOG_Z, tag);
    return true;
}

void PlayScene::showSpellShop(const engine::NotificationPayload& tab) {
    // No object opens the first tab.
    if (!addDialog(SpellShop::create("play_scene", tab.asInt()))) {
        engine::log("play", "the spell shop could not be built");
    }
}

void PlayScene::showCoinShop(const engine::NotificationPayload& source) {
    if (!addDialog(CoinShop::create(source.asText().c_str()))) {
        engine::log("play", "the coin shop could not be built");
    }
}

void PlayScene::showPayTable(const engine::NotificationPayload&) {
    if (!addDialog(PayTable::create(PlayScreenState::theme))) {
        engine::log("play", "the pay table could not be built");
    }
}

void PlayScene::showFreeEndDlg(const engine::NotificationPayload& payload) {
    SpinResult* result = resultOf(payload);
    if (addDialog(FreeSpinEnd::create(result, PlayScreenState::sessionWin, PlayScreenState::freeSpinsWon))) {
        return;
    }
    // The session waits for the summary to close: it goes on without it.
    engine::log("play", "the free-spin summary could not be built");
    // The extra hold keeps the result alive after this handler returns, since the poster may let
    // go of it before the later frame comes. The lambda captures held by value for the same
    // reason.
    std::shared_ptr<SpinResult> held = retained(result);
    endOnLaterFrame(this, [held] {
        engine::NotificationCenter::getInstance()->postNotification("MSG_ONFREESPIN_DLG_END", held.get());
    });
}

void PlayScene::showGameUnlockedDlg(const engine::NotificationPayload& unlocked) {
    if (addDialog(GameUnlocked::create(dynamic_cast<SlotTheme*>(unlocked.asObject()), PlayScreenState::theme))) {
        return;
    }
    // The level-up waits for the dialog to close: it goes on as after "continue".
    engine::log("play", "the machine-unlocked dialog could not be built");
    // Posted on a later frame, not from inside the notification being handled, so its observers
    // run after the current handler has returned.
    endOnLaterFrame(this, [] { engine::NotificationCenter::getInstance()->postNotification("MSG_ON_LEVELUP_DISMISSED"); });
}

void PlayScene::showSettingsDlg(const engine::NotificationPayload&) {
    if (!addDialog(SettingsDlg::create({}))) {
        engine::log("play", "the settings dialog could not be built");
    }
}

void PlayScene::showSpellInfo(const engine::NotificationPayload&) {
    if (!addDialog(SpellInfo::create())) {
        engine::log("play", "the spells information page could not be built");
    }
}

void PlayScene::showRateUs(const engine::NotificationPayload&) {
    if (!addDialog(RateDlg::create())) {
        engine::log("play", "the rate-us dialog could not be built");
    }
}

void PlayScene::showLoading(const engine::NotificationPayload&) { addBusyDialog(); }

void PlayScene::hideLoading(const engine::NotificationPayload&) { hideBusyDialog(); }

// The tag is what hideBusyDialog searches for; without it the layer would stay on the screen.
void PlayScene::addBusyDialog() {
    if (!addDialog(LoadingLayer::create(false), BUSY_DIALOG_TAG)) {
        engine::log("play", "no busy dialog could be built");
    }
}

// Does nothing when no busy dialog is up, so reply handlers and fallbacks can call it without
// checking first.
void PlayScene::hideBusyDialog() {
    if (engine::Node* busy = getChildByTag(BUSY_DIALOG_TAG)) {
        removeChild(busy, true);
    }
}

// The busy dialog goes first, even when a result dialog is already showing and no second one is
// added.
void PlayScene::showLiveEndDlg(const engine::NotificationPayload&) {
    hideBusyDialog();
    // One result dialog at a time.
    if (!getChildByTag(LIVE_END_DLG_TAG) && !addDialog(LiveEndDlg::create(PlayScreenState::theme), LIVE_END_DLG_TAG)) {
        engine::log("play", "the tournament result dialog could not be opened");
    }
}

void PlayScene::showLiveExpiredDlg(const engine::NotificationPayload&) {
    if (!addDialog(LiveExpiredDlg::create(PlayScreenState::theme))) {
        engine::log("play", "the tournament-over dialog could not be opened");
    }
}

void PlayScene::showFreeCoinFailedDlg(const engine::NotificationPayload& outcome) {
    // Kept in a local because the failure message names the same picture.
    const char* picture = freeCoinResultPicture(outcome.asInt());
    if (!addDialog(FreeCoinDlg::create(picture))) {
        engine::log("play", "the free-coin result dialog could not be built: \"%s\" is not shown", picture);
    }
}

} // namespace slots_kelvo
