// The vampire-card game's clock and its two ends: all pairs found, or the
// time up with the unmatched cards shown darkened. Either end computes the
// prize and reports it, once.

#include "bonus/vampire/BloodyCard.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/vampire/VampireLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounce.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace vampire_layout;

namespace {

// scoreOpenPair in BloodyCardPlay.cpp stops the clock by writing the same string out, so a change
// here must be made there too.
const char* const kClockKey = "clock";
const char* const kCountdown = "bloody_card_countdown.mp3";

} // namespace

// Called by onCardClicked on the first touch of a card. It leaves shownSeconds alone, because
// showTimeBar has already reset the clock and put that number on the label.
void BloodyCard::startCounting() {
    clock.timeLeft = VampireRules::CLOCK_SECONDS;
    clock.timeFloor = 0;
    schedule([this](float dt) { onScheduleUpdateTime(dt); }, VampireRules::TICK, kClockKey);
}

// The elapsed time passed in is ignored: each call takes one fixed TICK off the clock, so the
// length of the game is counted in calls.
void BloodyCard::onScheduleUpdateTime(float) {
    const VampireRules::Tick tick = VampireRules::tick(clock);
    if (tick.countdown) {
        playSound(kCountdown);
    }
    if (auto* seconds = dynamic_cast<engine::Label*>(getChildByTag(SECONDS_LABEL))) {
        seconds->setString(Utils::to_string(clock.shownSeconds));
    }
    if (auto* fill = dynamic_cast<engine::ProgressTimer*>(getChildByTag(TIME_FILL))) {
        // With 10 of the 25 seconds left the bar stands at 10 * 100 / 25 = 40 percent.
        fill->setPercentage(clock.timeLeft * 100 / VampireRules::CLOCK_SECONDS);
    }
    if (tick.over) {
        // The lock refuses further touches, and it also keeps flipTwoCardsToBack from turning a
        // mismatched pair down during the ending.
        inputLocked = true;
        unschedule(kClockKey);
        showTimeup();
        playSound(kCountdown);
    }
}

void BloodyCard::showTimeup() {
    const VisibleArea area = VisibleArea::now();
    engine::Sprite* timeup = addPicture(this, "bloody_card_timeup.png", area.fromCentre(0, -TIMEUP_BELOW_CENTRE), 8,
                                        TIMEUP);
    if (!timeup) {
        // Without the picture the same 0.3 + 1.5 seconds pass, so the game still reaches its end.
        runAfter(this, TIMEUP_GROW_SECONDS + TIMEUP_SHOWN_SECONDS, [this] { onShowTimeupFinished(); });
        return;
    }
    timeup->setOpacity(0);
    timeup->setScale(TIMEUP_SCALE_FROM);
    timeup->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(TIMEUP_GROW_SECONDS),
                              engine::EaseBounceOut::create(engine::ScaleTo::create(TIMEUP_GROW_SECONDS, 1))),
        engine::DelayTime::create(TIMEUP_SHOWN_SECONDS),
        engine::CallFunc::create([this] { onShowTimeupFinished(); })));
}

void BloodyCard::onShowTimeupFinished() {
    const bool tablet = SlotsController::isIpad();
    for (int card = 0; card < VampireRules::CARDS; ++card) {
        // Matched cards keep their faces. Two cards that are up but not matched count as unmatched
        // and are darkened with the rest.
        if (isCardOpened(FIRST_BACK_TAG + card)) {
            continue;
        }
        // The old face may still be hidden, so a fresh sprite, visible and flat, takes its place
        // under the same tag.
        removeChildByTag(FIRST_FACE_TAG + card);
        engine::Sprite* face =
            addPicture(this, facePicture(card), cardPositions[static_cast<size_t>(card)], 6, FIRST_FACE_TAG + card);
        if (face) {
            face->setColor(engine::Color3B(UNMATCHED_GREY, UNMATCHED_GREY, UNMATCHED_GREY));
            face->setScale(tablet ? CARD_SCALE[1] : 1.0f);
            face->setOpacity(0);
            face->runAction(engine::FadeIn::create(REVEAL_FADE_SECONDS));
        }
    }
    runAfter(this, REVEAL_SHOWN_SECONDS, [this] { onGameFinished(); });
}

void BloodyCard::onGameFinished() {
    // Both ends may come: the last pair can finish turning after the clock ran out.
    if (gameFinished) {
        return;
    }
    gameFinished = true;
    // Stored in the member as well as reported, because showResult prints it.
    win = bonusPrize(totalScore, SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier);
    reportPrize(win);
}

} // namespace slots_kelvo
