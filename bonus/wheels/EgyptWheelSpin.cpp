// The spell wheel's spins: the turn, the report, the result panel, the
// respins and the way out.

#include "bonus/wheels/EgyptWheel.h"

#include "app/LoadingReplies.h"
#include "bonus/BonusGame.h"
#include "bonus/BonusNodes.h"
#include "bonus/wheels/EgyptWheelLayout.h"
#include "bonus/wheels/RespinDialogs.h"
#include "bonus/wheels/WheelNodes.h"
#include "bonus/wheels/WheelTurn.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "server/SlotsKelvoClient.h"
#include "state/SaturatingInt.h"
#include "state/ShareParameter.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace egypt_layout;

namespace {

// Carries a spin of the spell wheel from the tap to the collected prize and says what may be
// tapped in between. A tap draws the segment and fixes the prize at once; the turn, the mask and
// the report follow as timed actions, and the result panel rises once the report is accepted.
// Collecting, with a share first if it is ticked, lowers the panel and frees the buttons. From
// then on respinRequired makes the spin button an offer to buy, until a purchase clears it.
// Accepted prizes add up in visitSpells, which postVisitTotals hands on.
const char* const kThemeKey = "sop";
const char* const kShareType = "sopwheel";
const char* const kShowDialogSound = "show_dialog.mp3";

// NONE gives null, which showResult takes to mean that the icon keeps its present picture.
const char* iconOf(SpellWheelRules::Kind kind) {
    switch (kind) {
    case SpellWheelRules::Kind::BOMB:
        return "bomb.png";
    case SpellWheelRules::Kind::WILD:
        return "boost2.png";
    case SpellWheelRules::Kind::BOOST5:
        return "boost5.png";
    case SpellWheelRules::Kind::NONE:
        break;
    }
    return nullptr;
}

// Adds kind by kind into the running total and leaves the second argument alone, so a prize can
// still be shown after it has been counted.
void addSpells(SpellWheelRules::Spells& sum, const SpellWheelRules::Spells& more) {
    sum.bombs += more.bombs;
    sum.wilds += more.wilds;
    sum.boost5 += more.boost5;
}

// The nodes that blink while the wheel waits; the surroundings by their own beat.
struct Blinking {
    int tag;
    // Tells blinkingNode where to look for the tag: among the board's children if set, otherwise
    // among the wheel's own.
    bool onBoard;
    // Only the fade back in and the wait differ by node; startBlink fades each one out over
    // BLINK_FADE_SECONDS.
    float fadeIn;
    float wait;
};
const Blinking kBlinking[] = {
    {LOWER_GLOW_TAG, false, BLINK_FADE_SECONDS, BLINK_WAIT},
    {SHINE_TAG, true, BLINK_FADE_SECONDS, BLINK_WAIT},
    {SURROUNDINGS_TAG, false, SURROUNDINGS_FADE_IN_SECONDS, SURROUNDINGS_WAIT},
    {POINTER_LIGHT_TAG, false, BLINK_FADE_SECONDS, BLINK_WAIT},
    {UNDER_SPIN_TAG, false, BLINK_FADE_SECONDS, BLINK_WAIT},
};

} // namespace

// Gives at most one point, the first that applies in this order: the leave button of an open
// dialog, start, collect, close, spin. An empty list means there is nothing to tap at the moment.
std::vector<engine::Vec2> EgyptWheel::touchTargets() const {
    const auto live = [](const engine::MenuItemImage* item) { return item && item->isVisible() && item->isEnabled(); };
    for (engine::Node* child : getChildren()) {
        // An open dialog covers the rest: if it has no leave button the answer is empty, not one
        // of the buttons behind it.
        if (auto* dialog = dynamic_cast<WheelRespinDialog*>(child)) {
            engine::Node* leave = dialog->getLeaveButton();
            return leave ? std::vector<engine::Vec2>{worldCentreOf(*leave)} : std::vector<engine::Vec2>{};
        }
    }
    if (live(startButton)) {
        return {worldCentreOf(*startButton)};
    }
    // Visible and enabled is not enough here, since onCollectTapped ignores taps while resultShown
    // is false.
    if (resultShown && live(collectButton)) {
        return {worldCentreOf(*collectButton)};
    }
    if (live(closeButton)) {
        return {worldCentreOf(*closeButton)};
    }
    // While respinRequired holds, a tap on spin would open the purchase dialog instead of turning
    // the wheel, so it is no target then.
    if (!respinRequired && live(spinButton)) {
        return {worldCentreOf(*spinButton)};
    }
    return {};
}

// Spin and collect are known by their pointers, close by its tag. A sender that is none of the
// three does nothing.
void EgyptWheel::btnCallback(engine::Ref* sender) {
    if (sender == spinButton) {
        onSpinTapped();
    } else if (sender == collectButton) {
        onCollectTapped();
    } else if (auto* item = dynamic_cast<engine::Node*>(sender); item && item->getTag() == CLOSE_TAG) {
        onCloseTapped();
    }
}

// One button with two meanings: it starts a spin while respinRequired is false and opens the
// purchase dialog while it is true. The enabled test keeps a call during the turn from drawing a
// second segment.
void EgyptWheel::onSpinTapped() {
    if (!spinButton || !spinButton->isEnabled()) {
        return;
    }
    if (!respinRequired) {
        rotateWheel();
        startMovingArrowOut();
        playSound("sop_game_spin.mp3");
        return;
    }
    // Hidden before the dialog is tried, so that the branch without an offer can bring it back.
    wheel_nodes::showButton(closeButton, false);
    if (EgyptWheelLoadingDialog* dialog = respinOffer ? EgyptWheelLoadingDialog::create(respinOffer) : nullptr) {
        addChild(dialog, RESPIN_DIALOG_Z);
        playSound(kShowDialogSound);
        startMovingArrowOut();
    } else {
        // No offer to buy: the way out stays open.
        showCloseButton();
    }
}

// Works once per result: resultShown falls before anything else, so a second tap during the share
// cannot lower the panel twice. Both ways go on through onCollectFinished, at once without a
// share, otherwise from the share's callback.
void EgyptWheel::onCollectTapped() {
    if (!resultShown) {
        return;
    }
    resultShown = false;
    if (!shareChecked || !BonusGame::socialSessionOpen()) {
        onCollectFinished();
        return;
    }
    ShareParameter* share = ShareParameter::create();
    share->type = kShareType;
    // The prize has to be read before onCollectFinished runs, because hideResult empties it.
    const int count = saturateToInt(SpellWheelRules::shownCount(prize));
    switch (SpellWheelRules::shownKind(prize)) {
    case SpellWheelRules::Kind::BOMB:
        share->bombs = count;
        break;
    case SpellWheelRules::Kind::WILD:
        share->wilds = count;
        break;
    case SpellWheelRules::Kind::BOOST5:
        share->boost5 = count;
        break;
    case SpellWheelRules::Kind::NONE:
        break;
    }
    // The share may end after the wheel is gone, so the callback holds a copy of the life pointer
    // instead of this, and null in it means there is nothing to continue. The number it receives
    // is not looked at: the wheel goes on whatever came of the share.
    SlotsController::getInstance()->share(share, [life = life](int) {
        if (EgyptWheel* wheel = *life) {
            wheel->onCollectFinished();
        }
    });
}

// The button must be hidden first: showExitDlg shows it again when no dialog can be made, and the
// other order would leave the player no way out.
void EgyptWheel::onCloseTapped() {
    wheel_nodes::showButton(closeButton, false);
    startMovingArrowOut();
    showExitDlg();
    playSound(kShowDialogSound);
}

void EgyptWheel::showExitDlg() {
    // Unlike the purchase dialog in onSpinTapped, this one is tried even when respinOffer is null.
    if (EgyptWheelDialog* dialog = EgyptWheelDialog::create(respinOffer)) {
        addChild(dialog, RESPIN_DIALOG_Z);
    } else {
        // Without its dialog the way out stays here.
        showCloseButton();
    }
}

// Settles the outcome before anything moves; the turn only brings the wheel to the segment already
// drawn. The degrees must be worked out before currentSegment is overwritten, since they depend on
// where the wheel stood.
void EgyptWheel::rotateWheel() {
    rotateSoundId = engine::SimpleAudioEngine::getInstance()->playEffect("sop_game_rotate.mp3", false);
    rotateSoundPlaying = true;
    stopBlink();
    targetSegment = SpellWheelRules::drawSegment(random);
    const int degrees = WheelTurn::degrees(currentSegment, targetSegment, SpellWheelRules::SEGMENTS);
    currentSegment = targetSegment;
    // Without a spin result the bonus count is taken as 0 and the multiplier as 1.
    prize = SpellWheelRules::prize(targetSegment, spinResult ? spinResult->bonusCount : 0,
                                   spinResult ? spinResult->multiplier : 1);
    // Stays disabled through the turn, the report and the panel; hideResult or startRespinReady
    // enables it again.
    spinButton->setEnabled(false);
    // Without a board the layer itself runs the sequence, so onRotateWheelFinished is still
    // reached and the spin reported.
    engine::Node* turning = board ? static_cast<engine::Node*>(board) : this;
    turning->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::RotateBy::create(TURN_SECONDS, static_cast<float>(degrees))),
        engine::DelayTime::create(STILL_AFTER_TURN), engine::CallFunc::create([this] { onRotateWheelFinished(); })));
}

// Runs STILL_AFTER_TURN seconds after the wheel has come to rest. The button already gets its
// respin pictures here, though it is still disabled and respinRequired is set only when the report
// is accepted.
void EgyptWheel::onRotateWheelFinished() {
    if (rotateSoundPlaying) {
        engine::SimpleAudioEngine::getInstance()->stopEffect(rotateSoundId);
        rotateSoundPlaying = false;
    }
    wheel_nodes::setButtonPictures(spinButton, "sop_game_respin_nor.png", "sop_game_respin_hl.png");
    // The wait before the report runs on the mask if there is one and on the wheel otherwise, so
    // the report goes out either way.
    engine::Node* waiting = mask ? static_cast<engine::Node*>(mask) : this;
    if (mask) {
        mask->setVisible(true);
        mask->runAction(engine::FadeIn::create(MASK_FADE_SECONDS));
        const engine::Size size = mask->getContentSize();
        if (engine::Armature* winArea =
                addArmature(mask, "sopwheelwinarea",
                            engine::Vec2(size.width / 2, size.height / 2) + WIN_AREA_ABOVE_MASK_CENTRE, WIN_AREA_Z,
                            WIN_AREA_TAG)) {
            winArea->getAnimation()->play("sopwheelwinarea");
        }
    }
    runAfter(waiting, REPORT_AFTER_MASK, [this] { reportSpin(); });
    startBlink();
}

void EgyptWheel::reportSpin() {
    // The number identifies this request, so that onUpdateReply can tell its answer from others
    // arriving under the same event name.
    const std::uintptr_t number = SlotsKelvoClient::getInstance()->update(
        0, 0, 0, saturateToInt(prize.wilds), saturateToInt(prize.boost5), saturateToInt(prize.bombs), kThemeKey, 0,
        0, 0);
    // The last argument runs when the wait is given up. It puts the prize aside, because the next
    // draw overwrites it.
    report.sent(this, number, "updateCB", [this] { givenUpPrize = prize; });
}

void EgyptWheel::applyReply(const ValueMap& reply) {
    SlotsController* controller = SlotsController::getInstance();
    controller->parseUploadSpinResultCallbackData(reply);
    controller->parseMe(reply);
}

// The prize counts only once its report is accepted; a foreign or refused answer adds nothing and
// raises no panel.
void EgyptWheel::onUpdateReply(engine::EventCustom* event) {
    switch (report.take(event)) {
    case WheelReport::Answer::NOT_OURS:
    case WheelReport::Answer::REFUSED:
        return;
    case WheelReport::Answer::LATE_ACCEPTED:
        // The player has gone on: the spells are posted with the visit's when the wheel is left.
        addSpells(visitSpells, givenUpPrize);
        return;
    case WheelReport::Answer::ACCEPTED:
        break;
    }
    // Set before the panel is shown, so that when collecting enables the spin button again, its
    // next tap leads to the purchase.
    respinRequired = true;
    addSpells(visitSpells, prize);
    showResult();
}

// Panel and contents move by relative distances, so each call needs exactly one hideResult after
// it; a missing or doubled one would leave them displaced by PANEL_RISE or CONTENT_RISE.
void EgyptWheel::showResult() {
    resultShown = true;
    if (collectPanel) {
        collectPanel->runAction(engine::MoveBy::create(PANEL_UP_SECONDS, engine::Vec2(0, PANEL_RISE)));
    }
    if (resultLabel) {
        resultLabel->setString(std::to_string(SpellWheelRules::shownCount(prize)));
        // Number and icon are not carried along by the panel: they set off CONTENT_DELAY later and
        // have a rise of their own.
        moveAfter(resultLabel, CONTENT_DELAY, CONTENT_UP_SECONDS, engine::Vec2(0, CONTENT_RISE), false);
    }
    if (const char* icon = iconOf(SpellWheelRules::shownKind(prize))) {
        resultIcon->setTexture(std::string(icon));
    }
    moveAfter(resultIcon, CONTENT_DELAY, CONTENT_UP_SECONDS, engine::Vec2(0, CONTENT_RISE), false);
}

// The picture is chosen from the old value, before the flip: with shareChecked true the unselected
// one is set and the flag then becomes false.
void EgyptWheel::onShareToggled() {
    setItemPicture(shareToggle, shareChecked ? "sop_share_unsel.png" : "sop_share_sel.png");
    shareChecked = !shareChecked;
}

void EgyptWheel::onCollectFinished() {
    hideResult();
    showCloseButton();
    playSound("press_button.mp3");
}

// Puts the wheel back to rest by reversing the moves of showResult. It leaves respinRequired as it
// is, so the button enabled here offers a purchase after a paid-out spin.
void EgyptWheel::hideResult() {
    prize = SpellWheelRules::Spells();
    if (collectPanel) {
        collectPanel->runAction(engine::MoveBy::create(PANEL_DOWN_SECONDS, engine::Vec2(0, -PANEL_RISE)));
    }
    for (engine::Node* content : {static_cast<engine::Node*>(resultLabel), static_cast<engine::Node*>(resultIcon)}) {
        if (content) {
            content->runAction(engine::MoveBy::create(PANEL_DOWN_SECONDS, engine::Vec2(0, -CONTENT_RISE)));
        }
    }
    showCloseButton();
    spinButton->setEnabled(true);
    if (mask) {
        // Removed rather than hidden, since onRotateWheelFinished adds a new one under the same
        // tag after the next turn.
        mask->removeChildByTag(WIN_AREA_TAG, true);
        mask->setVisible(false);
    }
    startMovingArrowIn();
}

void EgyptWheel::showCloseButton() { wheel_nodes::showButton(closeButton, true); }

// Clearing respinRequired sends the next tap to rotateWheel again. The acceptance of that spin
// sets it anew, so one purchase covers one paid-out spin.
void EgyptWheel::startRespinReady(const engine::NotificationPayload&) {
    respinRequired = false;
    wheel_nodes::setButtonPictures(spinButton, "sop_game_spin_nor.png", "sop_game_spin_hl.png");
    if (spinButton) {
        spinButton->setEnabled(true);
    }
    startMovingArrowIn();
}

// The counts go out before the message that ends the bonus. visitSpells is not emptied here, so a
// second call would post the same counts again.
void EgyptWheel::postVisitTotals() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("MSG_UPDATE_BOMB_COUNT", saturateToInt(visitSpells.bombs));
    centre->postNotification("MSG_UPDATE_WILD_COUNT", saturateToInt(visitSpells.wilds));
    centre->postNotification("MSG_UPDATE_BOOST5_COUNT", saturateToInt(visitSpells.boost5));
    centre->postNotification("MSG_BONUS_END", static_cast<engine::Ref*>(spinResult));
    dropTextures({"sopwheel_glowdown.png", "sopwheel_glowout.png", "sopwheel_board.png", "sopwheel_shine.png",
                  "sopwheel_spell.png", "sopwheel_darkmask.png", "sopwheel_arrownormal.png",
                  "sopwheel_arrowlight.png", "sopwheel_glowunderspin.png", "sopwheel_bg.jpg",
                  "sopwheel_environment.png"});
}

// Null when the board or the child is missing; both callers skip such a node.
engine::Node* EgyptWheel::blinkingNode(int tag, bool onBoard) const {
    if (onBoard) {
        return board ? board->getChildByTag(tag) : nullptr;
    }
    return getChildByTag(tag);
}

// These sequences do not end by themselves, so stopBlink has to come before the next call, or two
// of them would fight over one node's opacity. rotateWheel and onRotateWheelFinished keep that
// pairing.
void EgyptWheel::startBlink() {
    for (const Blinking& blinking : kBlinking) {
        if (engine::Node* node = blinkingNode(blinking.tag, blinking.onBoard)) {
            node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeOut::create(BLINK_FADE_SECONDS), engine::FadeIn::create(blinking.fadeIn),
                engine::DelayTime::create(blinking.wait))));
        }
    }
}

void EgyptWheel::stopBlink() {
    for (const Blinking& blinking : kBlinking) {
        if (engine::Node* node = blinkingNode(blinking.tag, blinking.onBoard)) {
            // This may catch the node half faded, hence the full opacity set next.
            node->stopAllActions();
            node->setOpacity(255);
        }
    }
}

} // namespace slots_kelvo
