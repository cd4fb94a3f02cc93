// How the control bar follows a spin session: which buttons are usable
// when, free-spin mode on the spin button, what the end of a session uses
// up, auto-spin (on by a long press, one spin after each session, off by a
// press or a spin that could not run), swipes and the time spent away.

#include "play/SlotsButtonLayer.h"

#include "core/SpinResult.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

constexpr int kAutoSpinActionTag = 0x5350;
const engine::Vec2 kFreeSpinLabelAt(158, 53);

void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

SpinResult* resultOf(const engine::NotificationPayload& payload) {
    return dynamic_cast<SpinResult*>(payload.asObject());
}

} // namespace

void SlotsButtonLayer::disableAllBtns(const engine::NotificationPayload&) {
    // During auto-spin the spin button stays usable: a press stops it.
    setEnabled(spinItem, PlayScreenState::autoSpin && !freeSpinMode);
    for (engine::MenuItem* item :
         {maxBetItem, betItem, linesItem, lobbyItem, payTableItem, settingsItem, coinShopItem}) {
        setEnabled(item, false);
    }
    for (engine::MenuItem* item : {bombButton, wildButton, boost5Button, buySpellsButton, spellInfoButton}) {
        setEnabled(item, false);
    }
    withdrawDoubleWin();
}

void SlotsButtonLayer::enableAllBtns(const engine::NotificationPayload&) {
    SlotsController* controller = SlotsController::getInstance();
    for (engine::MenuItem* item : {spinItem, maxBetItem, lobbyItem, payTableItem, settingsItem, coinShopItem}) {
        setEnabled(item, true);
    }
    setEnabled(betItem, !controller->isFixBet());
    setEnabled(linesItem, !controller->isFixLine());
    // The bomb re-spins a column of a spin that won nothing.
    const SpinResult* last = PlayScreenState::spinResult;
    setEnabled(bombButton, PlayScreenState::sessionWin == 0 && (!last || last->bonusWin == 0));
    for (engine::MenuItem* item : {wildButton, boost5Button, buySpellsButton, spellInfoButton}) {
        setEnabled(item, true);
    }
    offerDoubleWin();
}

void SlotsButtonLayer::onSpinSessionEnd(const engine::NotificationPayload& payload) {
    SpinResult* result = resultOf(payload);
    // The session's reports charged the armed spells once, by its paid spin
    // (never by its free spins or a bomb's re-spin), and the server's
    // replies took them off the owned counts: the badges show those.
    showOwnedSpellCounts();
    giveUpBoostIfUsedUp(result);
    if (caseAnimation) {
        caseAnimation->getAnimation()->pause();
    }
    if (result && result->isFreeSpin) {
        onFreeSpinEnd(result);
        return;
    }
    if (!result) {
        engine::log("bar", "a session ended without its result; it ends as a paid one");
    }
    engine::NotificationCenter::getInstance()->postNotification("MSG_ONFREESPIN_DLG_END", result);
}

void SlotsButtonLayer::onFreeSpinStart(const engine::NotificationPayload& payload) {
    freeSpinMode = true;
    if (!freeSpinLabel && spinItem) {
        freeSpinLabel = engine::Label::createWithBMFont("ft_white.fnt", "");
        freeSpinLabel->setPosition(kFreeSpinLabelAt);
        spinItem->addChild(freeSpinLabel);
    }
    showSpinDisabledPicture("bt_spin_free.png");
    if (freeSpinLabel) {
        freeSpinLabel->setVisible(true);
    }
    updateFreeSpin(payload);
    // The free spins run by themselves.
    setEnabled(spinItem, false);
}

void SlotsButtonLayer::onFreeSpinEnd(SpinResult* result) {
    if (!PlayScreenState::autoSpin) {
        playBackgroundMusicAfresh("spin.mp3", true);
    }
    if (freeSpinLabel) {
        freeSpinLabel->setVisible(false);
    }
    showSpinDisabledPicture("bt_spin_dis.png");
    freeSpinMode = false;
    engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_FREE_END_DLG", result);
}

void SlotsButtonLayer::onSpinStarted(const engine::NotificationPayload&) {
    if (caseAnimation) {
        caseAnimation->getAnimation()->play("caseanimation");
    }
}

void SlotsButtonLayer::restoreBetAfterGift() {
    if (betBeforeGift < 0) {
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    controller->setBetIndex(betBeforeGift);
    betBeforeGift = -1;
    if (controller->getCurrentBet() > controller->getLevelBetLimit()) {
        controller->fixMaxBet();
    }
    updateBetLabel();
    updateTbetLabel();
}

void SlotsButtonLayer::onAllActionStopped(const engine::NotificationPayload&) {
    // The gift's bet goes first: the server refuses a paid spin above the level's bet.
    restoreBetAfterGift();
    // The end of a tournament takes over: no next spin, no prompt.
    if (endLiveIfNeed()) {
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    controller->updateReelStripIndex();
    if (controller->fixMaxBetForFreeSpinGift()) {
        updateBetLabel();
        updateTbetLabel();
    }
    if (PlayScreenState::autoSpin) {
        const SpinResult* last = PlayScreenState::spinResult;
        const float delay = last && last->totalWin > 0 ? AUTO_SPIN_DELAY_AFTER_WIN : AUTO_SPIN_DELAY;
        engine::Action* next =
            runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                                   if (PlayScreenState::autoSpin) {
                                                       startNewSpin();
                                                   }
                                               })));
        next->setTag(kAutoSpinActionTag);
    } else {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        const int won = PlayScreenState::sessionWin;
        if ((controller->isMegaWin(won) || controller->isBigWin(won)) &&
            settings->getBoolForKey("rate_us_try", false) && !settings->getBoolForKey("rate_us_showed", false)) {
            post("MSG_SHOW_RATEUS");
        }
    }
    showGuidesAfterSession();
}

void SlotsButtonLayer::onMenuLongPressed(const engine::NotificationPayload& payload) {
    if (!spinItem || payload.asObject() != spinItem || PlayScreenState::spinState != 0 || PlayScreenState::autoSpin) {
        return;
    }
    // While the tutorial waits on a spell, a long press spins once.
    if (!bombGuideDue && !boostOffGuideDue) {
        PlayScreenState::autoSpin = true;
        playBackgroundMusicAfresh("auto_free_spin.mp3", false);
        showSpinPictures("bt_spin_auto_nor.png", "bt_spin_auto_hl.png");
    }
    startNewSpin();
}

void SlotsButtonLayer::stopAutoSpin() {
    PlayScreenState::autoSpin = false;
    stopActionByTag(kAutoSpinActionTag);
    playBackgroundMusicAfresh("spin.mp3", true);
    showSpinPictures("bt_spin_nor.png", "bt_spin_hl.png");
    // Until "MSG_ENABLE_ALL_BTN", a press during the running spin would ask it to stop.
    setEnabled(spinItem, PlayScreenState::spinState == 0);
}

void SlotsButtonLayer::onSpinRefused(const engine::NotificationPayload&) {
    // A bomb given up on took nothing: its badge comes back.
    showOwnedSpellCounts();
    if (PlayScreenState::autoSpin) {
        engine::log("bar", "a spin could not run: auto-spin stops");
        stopAutoSpin();
    }
}

void SlotsButtonLayer::startNewSpinByTouch(const engine::NotificationPayload&) {
    if (!PlayScreenState::autoSpin) {
        startNewSpin();
    }
}

void SlotsButtonLayer::onAppResume(const engine::NotificationPayload& payload) {
    const long long away = std::max(0, payload.asInt());
    SlotTheme* theme = PlayScreenState::theme;
    // While another scene covers the play screen, the play scene charges the
    // whole time it was away, background included, when it comes back.
    LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    if (room && isRunning()) {
        room->leftTimeToEnd = static_cast<int32_t>(std::max(0LL, room->leftTimeToEnd - away));
    }
    if (auto* scene = dynamic_cast<PlayScene*>(getParent())) {
        scene->collectCountdown = static_cast<int>(std::max(0LL, scene->collectCountdown - away));
    }
}

void SlotsButtonLayer::showSpinPictures(const char* normal, const char* pressed) {
    if (!spinItem) {
        return;
    }
    if (engine::Sprite* picture = engine::Sprite::create(normal)) {
        spinItem->setNormalImage(picture);
    }
    if (engine::Sprite* picture = engine::Sprite::create(pressed)) {
        spinItem->setSelectedImage(picture);
    }
}

void SlotsButtonLayer::showSpinDisabledPicture(const char* disabled) {
    if (!spinItem) {
        return;
    }
    if (engine::Sprite* picture = engine::Sprite::create(disabled)) {
        spinItem->setDisabledImage(picture);
    }
}

void SlotsButtonLayer::playBackgroundMusicAfresh(const char* music, bool releaseData) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->stopBackgroundMusic(releaseData);
    audio->playBackgroundMusic(music, true);
}

} // namespace slots_kelvo
