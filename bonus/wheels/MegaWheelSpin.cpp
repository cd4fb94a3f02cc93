// The collect wheel's spins: the turn, the report, the result panel, the
// respins and the way out.

#include "bonus/wheels/MegaWheel.h"

#include "app/LoadingReplies.h"
#include "bonus/BonusGame.h"
#include "bonus/BonusNodes.h"
#include "bonus/wheels/MegaWheelLayout.h"
#include "bonus/wheels/RespinDialogs.h"
#include "bonus/wheels/WheelNodes.h"
#include "bonus/wheels/WheelTurn.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "server/SlotsKelvoClient.h"
#include "state/ShareParameter.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace mega_layout;

namespace {

const char* const kThemeKey = "megawheel";
const char* const kShareType = "magawheel";
const char* const kSpinPicture = "megawheel_spin_nor.png";
const char* const kRespinPicture = "but_respin.png";
const char* const kShowDialogSound = "show_dialog.mp3";

// An armature playing its movement of the same name, or null without its data.
engine::Node* addEffect(engine::Node* parent, const char* name, int z, int tag) {
    if (!parent || !engine::ArmatureDataManager::getInstance()->getAnimationData(name)) {
        return nullptr;
    }
    const engine::Size size = parent->getContentSize();
    engine::Armature* effect = addArmature(parent, name, engine::Vec2(size.width / 2, size.height / 2), z, tag);
    if (effect) {
        effect->getAnimation()->play(name);
    }
    return effect;
}

} // namespace

// Two flags decide what the buttons do. spinEnabled alone starts a spin; with respinRequired also
// set, the same button opens the loading dialog instead. During a spin spinEnabled is false, so
// neither happens. Collect works in the one state left: result accepted (respinRequired true) and
// the next press not yet allowed (spinEnabled false).
void MegaWheel::btnCallback(int tag) {
    if (tag == SPIN_TAG) {
        if (respinRequired && spinEnabled) {
            wheel_nodes::showButton(closeButton, false);
            // Creating the loading dialog already starts the purchase, so it is made only with an
            // offer in hand.
            if (MegaWheelLoadingDialog* dialog = respinOffer ? MegaWheelLoadingDialog::create(respinOffer) : nullptr) {
                addChild(dialog, RESPIN_DIALOG_Z);
                playSound(kShowDialogSound);
                startMovingArrowOut();
            } else {
                // No offer to buy: the way out stays open.
                showCloseButton();
            }
        } else if (spinEnabled) {
            startSpin();
        }
    } else if (tag == COLLECT_TAG) {
        // Nothing is collected before an accepted report sets respinRequired, nor after the panel
        // has gone down, which sets spinEnabled again.
        if (!collectPanel || !respinRequired || spinEnabled) {
            return;
        }
        if (shareChecked && BonusGame::socialSessionOpen()) {
            ShareParameter* share = ShareParameter::create();
            share->type = kShareType;
            share->coins = spinTotal;
            // The share may finish after the wheel is gone, so the callback holds the shared life
            // pointer instead of this and does nothing when it reads null. The callback's int is
            // ignored: the panel closes however the share ended.
            SlotsController::getInstance()->share(share, [life = life](int) {
                if (MegaWheel* wheel = *life) {
                    wheel->onCollectFinished();
                }
            });
        } else {
            onCollectFinished();
        }
    } else if (tag == CLOSE_TAG) {
        // Hidden before the dialog opens. showExitDlg shows it again if no dialog can be made.
        wheel_nodes::showButton(closeButton, false);
        startMovingArrowOut();
        showExitDlg();
        playSound(kShowDialogSound);
    }
}

void MegaWheel::startSpin() {
    playSound("mega_game_spin.mp3");
    // Cleared before the turn so that a further press is ignored. It becomes true again in
    // hideCollectPanel or startRespinReady; after a refused or unanswered report neither has run,
    // and the close button is what the player has left.
    spinEnabled = false;
    if (spinButton) {
        spinButton->setEnabled(false);
    }
    startMovingArrowOut();
    rotateWheel();
    startAnimate();
}

// The prize is settled before anything moves: the segment is drawn, its coins are looked up, and
// the turn is then computed to end on it. The animation only shows the result. The menu stays
// disabled until enableMenu runs after the turn.
void MegaWheel::rotateWheel() {
    targetSegment = CollectWheelRules::drawSegment(random);
    // The turn is relative to the segment now under the pointer, so currentSegment must still hold
    // the previous stop here. It moves on to the target in onRotateWheelFinished.
    const int degrees = WheelTurn::degrees(currentSegment, targetSegment, CollectWheelRules::SEGMENTS);
    segmentCoins = segmentValues[static_cast<size_t>(targetSegment)];
    rotateSoundId = engine::SimpleAudioEngine::getInstance()->playEffect("mega_game_rotate.mp3", false);
    rotateSoundPlaying = true;
    if (menu) {
        menu->setEnabled(false);
    }
    const auto finished = engine::CallFunc::create([this] { onRotateWheelFinished(); });
    // Without the wheel's sprite the action runs on this node, so the finishing callback still
    // comes and the spin is still reported.
    engine::Node* turning = wheelSprite ? static_cast<engine::Node*>(wheelSprite) : this;
    turning->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::RotateBy::create(TURN_SECONDS, static_cast<float>(degrees))), finished));
}

void MegaWheel::startAnimate() {
    // The button's effect is added only when the board's effect could be made. Both are optional,
    // and onRotateWheelFinished looks each up by tag before fading it.
    if (addEffect(frame, "megawheelboard", BOARD_EFFECT_Z, BOARD_EFFECT_TAG)) {
        addEffect(spinButton, "megawheelspin", SPIN_EFFECT_Z, SPIN_EFFECT_TAG);
    }
}

void MegaWheel::onRotateWheelFinished() {
    // The next turn starts from here; without this step its angle would be measured from an
    // outdated segment.
    currentSegment = targetSegment;
    if (rotateSoundPlaying) {
        engine::SimpleAudioEngine::getInstance()->stopEffect(rotateSoundId);
        rotateSoundPlaying = false;
    }
    if (engine::Node* board = frame ? frame->getChildByTag(BOARD_EFFECT_TAG) : nullptr) {
        board->runAction(engine::Sequence::create(engine::FadeOut::create(BOARD_FADE_SECONDS),
                                                  engine::CallFunc::create([this] {
                                                      // This clears the frame of all its children, not
                                                      // just the faded effect, so nothing lasting may be
                                                      // parented to the frame.
                                                      frame->removeAllChildrenWithCleanup(true);
                                                      enableMenu();
                                                  })));
    }
    // No selected picture is passed, so the pressed state takes the respin picture too. It changes
    // before the report is answered; what a press does still depends on the flags.
    wheel_nodes::setButtonPictures(spinButton, kRespinPicture);
    // The report follows the spin effect's fade; without the effect it
    // follows after the same time, so a paid-out spin is always reported.
    if (engine::Node* effect = spinButton ? spinButton->getChildByTag(SPIN_EFFECT_TAG) : nullptr) {
        effect->runAction(engine::FadeOut::create(SPIN_FADE_SECONDS));
    }
    // The delay runs on the wheel, not on the effect. Removing the effect by tag does nothing to
    // the outcome when it was never added, and updateCoin follows in either case.
    runAfter(this, SPIN_FADE_SECONDS, [this] {
        if (spinButton) {
            spinButton->removeChildByTag(SPIN_EFFECT_TAG, true);
        }
        enableMenu();
        updateCoin();
    });
}

// Both the board's fade and the delayed report step call this, in an order set by their durations,
// so a menu already enabled is left alone.
void MegaWheel::enableMenu() {
    if (menu && !menu->isEnabled()) {
        menu->setEnabled(true);
    }
}

void MegaWheel::applyReply(const ValueMap& reply) { SlotsController::getInstance()->parseMe(reply); }

// Works out what the spin pays and reports it once. The total is the segment's coins plus the
// friends' bonus: 1000 coins with a bonus of 200 would report 1200. The panel and the visit's
// score wait for the answer in onReply.
void MegaWheel::updateCoin() {
    friendsBonus = CollectWheelRules::friendsBonus(segmentCoins, friendCount);
    spinTotal = segmentCoins + friendsBonus;
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    // The first report of the visit goes out as a collect, later ones as updates carrying the
    // theme key. Each has its own reply event, and the name handed to report must match the call
    // made.
    const bool collect = reportCount <= 0;
    const std::uintptr_t number = collect ? client->collect(spinTotal, 0, 0, 0)
                                          : client->update(spinTotal, 0, 0, 0, 0, 0, kThemeKey, 0, 0, spinTotal);
    // When the wait runs out, the total is copied to givenUpCoins, because a later spin would
    // overwrite spinTotal before a late answer comes.
    report.sent(this, number, collect ? "collectCB" : "updateCB", [this] { givenUpCoins = spinTotal; });
    ++reportCount;
}

// Only an accepted, timely answer opens the result panel. For a refusal, report.take has already
// brought the close button back, and respinRequired stays false, so collect remains closed.
void MegaWheel::onReply(engine::EventCustom* event) {
    switch (report.take(event)) {
    case WheelReport::Answer::NOT_OURS:
    case WheelReport::Answer::REFUSED:
        return;
    case WheelReport::Answer::LATE_ACCEPTED:
        // The player has gone on: the coins are shown with the visit's when the wheel is left.
        accuScore += givenUpCoins;
        return;
    case WheelReport::Answer::ACCEPTED:
        break;
    }
    // Set before the panel rises, since the collect button is ignored without it.
    respinRequired = true;
    showResult();
}

void MegaWheel::showResult() {
    // The visit's score grows only here and for late accepted reports, so it holds no coins the
    // server has not accepted.
    accuScore += spinTotal;
    if (collectPanel) {
        collectPanel->runAction(engine::MoveBy::create(PANEL_UP_SECONDS, engine::Vec2(0, PANEL_RISE)));
    }
    // Same order as panelLabels and LABEL_DELAY: segment, friends, total. panelLabels may not have
    // more entries than this array.
    const long long amounts[] = {segmentCoins, friendsBonus, spinTotal};
    for (size_t i = 0; i < panelLabels.size(); ++i) {
        if (engine::Label* label = panelLabels[i]) {
            label->setString(Utils::toStringWithComma(amounts[i]));
            moveAfter(label, LABEL_DELAY[i], LABEL_UP_SECONDS, engine::Vec2(0, LABEL_RISE), false);
        }
    }
}

void MegaWheel::onShareToggled() {
    if (shareToggle) {
        // The flag has not flipped yet, so the picture chosen is that of the state being entered:
        // checked now means the unselected picture.
        setItemPicture(shareToggle, shareChecked ? "megawheel_share_unsel.png" : "megawheel_share_sel.png");
    }
    shareChecked = !shareChecked;
}

void MegaWheel::onCollectFinished() {
    hideCollectPanel();
    playSound("mega_game_collect_coins.mp3");
}

// Reverses the moves of showResult by the same distances, so panel and labels return to where they
// stood and can rise again after the next spin.
void MegaWheel::hideCollectPanel() {
    if (collectPanel) {
        collectPanel->runAction(engine::MoveBy::create(PANEL_DOWN_SECONDS, engine::Vec2(0, -PANEL_RISE)));
    }
    for (engine::Label* label : panelLabels) {
        if (label) {
            label->runAction(engine::MoveBy::create(PANEL_DOWN_SECONDS, engine::Vec2(0, -LABEL_RISE)));
        }
    }
    showCloseButton();
    enableMenu();
    if (spinButton) {
        spinButton->setEnabled(true);
    }
    // respinRequired is still true here, so the next press of the spin button asks for a respin
    // purchase rather than turning the wheel.
    spinEnabled = true;
    startMovingArrowIn();
}

void MegaWheel::showExitDlg() {
    if (MegaWheelDialog* dialog = MegaWheelDialog::create(respinOffer)) {
        addChild(dialog, RESPIN_DIALOG_Z);
    } else {
        // Without its dialog the way out stays here.
        showCloseButton();
    }
}

void MegaWheel::showCloseButton() { wheel_nodes::showButton(closeButton, true); }

// Returns the wheel to its ready state: with respinRequired cleared and spinEnabled set, the next
// press spins. Picture, menu and button are restored with them, as the last spin left the respin
// picture on the button.
void MegaWheel::startRespinReady(const engine::NotificationPayload&) {
    spinEnabled = true;
    respinRequired = false;
    wheel_nodes::setButtonPictures(spinButton, kSpinPicture);
    enableMenu();
    if (spinButton) {
        spinButton->setEnabled(true);
    }
    startMovingArrowIn();
}

void MegaWheel::postVisitTotals() {
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_SHOWING_COIN", accuScore);
}

void MegaWheel::startMovingArrowIn() { wheel_nodes::slideArrowIn(arrow); }

void MegaWheel::startMovingArrowOut() { wheel_nodes::slideArrowOut(arrow); }

} // namespace slots_kelvo
