// The card gamble's guesses: the draw, the card's turns, the judging and
// the count of the value label.

#include "bonus/vegas/CasinoCard.h"

#include "bonus/BonusNodes.h"
#include "bonus/vegas/CasinoLayout.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Hide.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

#include <functional>

namespace slots_kelvo {

using namespace casino_layout;

namespace {

// Runs one guess from touch to settled amount as a chain of callbacks. onGuess draws the suit,
// showCard turns the card up, the judging follows once the face is seen, and after the card is
// turned back the value label counts to the new amount. onCountDone then opens the menu for
// another guess, leaves only the take-win button, or hands over to updateScore. The menu stays
// closed from showCard until onCountDone, so guess, drawnSuit and stakes belong to a single round
// at a time.
const char* const kCountKey = "casino_count";
// A quarter turn about the card's vertical axis, from `startAngle`.
constexpr float kQuarterTurn = 90;
// The visible side turns from 0 to 90 degrees, ending edge-on. The other side starts edge-on at
// 270 and ends at 360, which faces the player again, so the swap happens where neither side has
// any width.
constexpr float kBackStart = 0;
constexpr float kFrontStart = 270;

// The card face and the history picture of each suit, in suit order.
const char* const kBigPictures[] = {"ic_card_spade_big.png", "ic_card_heart_big.png", "ic_card_club_big.png",
                                    "ic_card_diamond_big.png"};
const char* const kSmallPictures[] = {"ic_card_spade_small.png", "ic_card_heart_small.png",
                                      "ic_card_club_small.png", "ic_card_diamond_small.png"};

// The suit's enum value is the index, so both picture lists must keep the order of CardSuit:
// spade, heart, club, diamond.
const char* pictureOf(const char* const (&pictures)[4], CardSuit suit) {
    return pictures[static_cast<size_t>(suit)];
}

// Radius 1 with no change, and no tilt about the other angle: only the turn about the vertical
// axis is animated.
engine::OrbitCamera* quarterTurn(float seconds, float startAngle) {
    return engine::OrbitCamera::create(seconds, 1, 0, startAngle, kQuarterTurn, 0, 0);
}

// `from` turns away and hides, `to` shows and turns in, then `then` after `pause`.
void turnOver(engine::Node* from, engine::Node* to, float seconds, float pause, std::function<void()> then) {
    // With a side missing there is nothing to animate, but the round must still go on, so the next
    // step runs at once, without the pause.
    if (!from || !to) {
        then();
        return;
    }
    // A sequence acts on a single node, so the second half is started on `to` from a callback at
    // the end of the first. The whole turn takes twice `seconds` plus `pause`; with 0.2 and 0.5
    // that is 0.9 seconds.
    from->runAction(engine::Sequence::create(
        quarterTurn(seconds, kBackStart), engine::Hide::create(), engine::CallFunc::create([to, seconds, pause, then] {
            to->runAction(engine::Sequence::create(engine::Show::create(), quarterTurn(seconds, kFrontStart),
                                                   engine::DelayTime::create(pause), engine::CallFunc::create(then)));
        })));
}

} // namespace

void CasinoCard::onGuess(CardGuess pressed) {
    if (!guessesOpen()) {
        return;
    }
    playSound("press_button.mp3");
    guess = pressed;
    // The draw gets only the random source, not the guess, so the choice cannot influence the
    // suit. The suit is fixed here, before the card starts to turn.
    drawnSuit = CasinoRules::drawSuit(random);
    showCard();
}

void CasinoCard::showCard() {
    // Closed before the animation starts, which makes guessesOpen and takeWinOpen false and keeps
    // a second touch from changing the guess in mid-turn.
    enableGameMenu(false);
    if (auto* face = dynamic_cast<engine::Sprite*>(getChildByTag(CARD_FACE))) {
        face->setTexture(pictureOf(kBigPictures, drawnSuit));
    }
    turnOver(getChildByTag(CARD_BACK), getChildByTag(CARD_FACE), TURN_UP_SECONDS, FACE_SHOWN_SECONDS,
             [this] { onFlipToFrontFinished(); });
}

void CasinoCard::onFlipToFrontFinished() {
    // Judging waits until the face has been shown, and it updates stakes, which the steps after
    // this read. Run twice for one card, it would count the guess twice.
    CasinoRules::judge(stakes, guess, drawnSuit);
    if (stakes.lost) {
        playSound("vegas_lose.mp3");
        runAfter(this, LOST_PAUSE_SECONDS, [this] { flipFrontToBack(); });
        return;
    }
    playSound("vegas_win.mp3");
    showCardHistory();
}

void CasinoCard::showCardHistory() {
    // The judging has already counted this guess, so the first right one has guesses at 1 and uses
    // slot 0.
    auto* slot = dynamic_cast<engine::Sprite*>(getChildByTag(FIRST_HISTORY + stakes.guesses - 1));
    if (!slot) {
        // Without a slot the wait is as long as the fade and pause would have been, so the round
        // keeps its pace.
        runAfter(this, HISTORY_FADE_SECONDS + HISTORY_PAUSE_SECONDS, [this] { flipFrontToBack(); });
        return;
    }
    slot->setTexture(pictureOf(kSmallPictures, drawnSuit));
    slot->setVisible(true);
    slot->setOpacity(0);
    slot->runAction(engine::Sequence::create(engine::FadeIn::create(HISTORY_FADE_SECONDS),
                                             engine::DelayTime::create(HISTORY_PAUSE_SECONDS),
                                             engine::CallFunc::create([this] { flipFrontToBack(); })));
}

void CasinoCard::flipFrontToBack() {
    playSound("press_button.mp3");
    turnOver(getChildByTag(CARD_FACE), getChildByTag(CARD_BACK), TURN_DOWN_SECONDS, BACK_SHOWN_SECONDS,
             [this] { onFlipToBackFinished(); });
}

void CasinoCard::onFlipToBackFinished() {
    // A lost double win takes the label from whatever it shows down to 0. A lost bonus game goes
    // on to the last line and counts the difference the judging left between previous and current.
    if (isInCommongame() && stakes.lost) {
        setOdds(0);
        updateShowingCoins(-shownValue);
        return;
    }
    if (isInCommongame()) {
        setOdds(stakes.current);
    }
    updateShowingCoins(stakes.current - stakes.previous);
}

void CasinoCard::updateShowingCoins(long long delta) {
    if (isScheduled(kCountKey)) {
        unschedule(kCountKey);
        shownValue = stakes.current;
    }
    targetValue = shownValue + delta;
    // Whole-number division can give 0 for a small change, so the step is then forced to 1 or -1.
    // If COUNT_FRAMES were 30, a change of 100 would step by 3, and a change of 20 by 1.
    valueStep = delta / COUNT_FRAMES;
    if (valueStep == 0) {
        valueStep = delta < 1 ? -1 : 1;
    }
    // An interval of 0 runs the step on every frame until it unschedules itself.
    schedule([this](float) { updateShowingCoinsStep(); }, 0, kCountKey);
}

void CasinoCard::updateShowingCoinsStep() {
    // The direction comes from the step's sign. From 100 to 200 by 3, the 34th step shows 202; the
    // next call finds the target passed and sets exactly 200. A change of 0 is done on the first
    // call, so the round still reaches onCountDone.
    const bool done = valueStep >= 1 ? shownValue >= targetValue : shownValue <= targetValue;
    if (!done) {
        shownValue += valueStep;
        showValue(shownValue);
        return;
    }
    unschedule(kCountKey);
    shownValue = targetValue;
    showValue(shownValue);
    onCountDone();
}

void CasinoCard::onCountDone() {
    if (stakes.lost) {
        runAfter(this, REPORT_PAUSE_SECONDS, [this] { updateScore(0); });
        return;
    }
    if (CasinoRules::mayGuess(stakes)) {
        // This is where a bonus game's take-win button first becomes usable, after the first right
        // guess.
        if (engine::MenuItem* takeWin = takeWinButton()) {
            takeWin->setEnabled(true);
        }
        enableGameMenu(true);
        return;
    }
    if (!isInCommongame()) {
        // A bonus game with no guesses left reports by itself after a pause; a double win waits
        // for the player to press take win.
        runAfter(this, REPORT_PAUSE_SECONDS, [this] { updateScore(stakes.current); });
        return;
    }
    // Five right guesses: the player can only take the win.
    for (engine::MenuItem* button : guessButtons) {
        if (button) {
            button->setEnabled(false);
        }
    }
    if (engine::MenuItem* takeWin = takeWinButton()) {
        takeWin->setEnabled(true);
    }
    enableGameMenu(true);
}

void CasinoCard::onTakeWin() {
    if (!takeWinOpen()) {
        return;
    }
    // Closing the menu first makes takeWinOpen false, so a second touch cannot report again.
    enableGameMenu(false);
    playSound("press_button.mp3");
    guess = CardGuess::TAKE_WIN;
    updateScore(stakes.current);
}

void CasinoCard::showValue(long long value) {
    // The label hangs under the card's back, not directly under the layer, so it has to be looked
    // up in two steps.
    engine::Node* back = getChildByTag(CARD_BACK);
    auto* label = dynamic_cast<engine::Label*>(back ? back->getChildByTag(VALUE_LABEL) : nullptr);
    if (label) {
        label->setString(Utils::toCustomFormatString(value));
    }
}

} // namespace slots_kelvo
