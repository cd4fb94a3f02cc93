// The vampire-card game's cards: they appear, take touches, turn up two at
// a time, score a pair, or turn back.

#include "bonus/vampire/BloodyCard.h"

#include "bonus/BonusNodes.h"
#include "bonus/vampire/VampireLayout.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

using namespace vampire_layout;

namespace {

const char* const kYellowFont = "bloody_card_fnt_yellow.fnt";
// Names the delayed turn-back in the scheduler, apart from the clock's own key.
const char* const kFlipBackKey = "flip_back";
// One above the cards' depth of 6, so a pair's value is drawn over them.
constexpr int kValueZ = 7;

// The first half of a card's turn: from flat to edge-on.
engine::OrbitCamera* turnAway(float seconds) {
    return engine::OrbitCamera::create(seconds, 1, 0, 0, 90, 0, 0);
}
// The second half: from edge-on back to flat.
engine::OrbitCamera* turnBack(float seconds) {
    // Starting at 90 and going on to 180 would leave the picture mirrored; 270 + 90 = 360 ends
    // flat and the right way round.
    return engine::OrbitCamera::create(seconds, 1, 0, 270, 90, 0, 0);
}

} // namespace

// The deck holds kinds from 1 up, so kind 7 gives blood_card_card7.png, while number 0 is left for
// the picture of the back. The deck must be drawn before this is called, as at() throws on an
// empty one.
std::string BloodyCard::facePicture(int card) const {
    return "blood_card_card" + Utils::to_string(deck.at(static_cast<size_t>(card))) + ".png";
}

// Builds the whole table at once but transparent, then lets it appear in two waves: first the
// table, bar, coin and score, then the backs. A picture that cannot be made is skipped and the
// rest goes on.
void BloodyCard::showCards() {
    const VisibleArea area = VisibleArea::now();
    const int d = layoutIndex();
    std::vector<engine::Node*> fading;
    engine::Sprite* table = addPicture(this, "blood_card_table.png", area.fromCentre(0, -TABLE_BELOW_CENTRE), 5, TABLE);
    engine::Sprite* bar = addPicture(this, "blood_card_time_bar.png", area.centre() + TIME_BAR_AT[d], 5, TIME_BAR);
    engine::Sprite* coin = addPicture(this, "bloody_card_coin.png", area.centre() + COIN_AT[d], 1, COIN);
    engine::Label* score = addLabel(this, kYellowFont, "0", area.centre() + SCORE_AT[d], 1, SCORE_LABEL);
    if (table) {
        table->setScale(TABLE_SCALE[d]);
    }
    if (bar) {
        bar->setScale(TABLE_SCALE[d]);
    }
    if (coin) {
        coin->setScale(COIN_SCALE[d]);
    }
    if (score) {
        score->setScale(TABLE_SCALE[d]);
    }
    engine::ProgressTimer* fill = nullptr;
    if (engine::Sprite* fillPicture = engine::Sprite::create("blood_card_time_bar_progress.png")) {
        fill = engine::ProgressTimer::create(fillPicture);
        fill->setType(engine::ProgressTimer::Type::BAR);
        // The midpoint at the left edge and a change rate along x only make the bar shrink towards
        // its left end at full height.
        fill->setMidpoint(engine::Vec2(0, 0));
        fill->setBarChangeRate(engine::Vec2(1, 0));
        fill->setPercentage(100);
        fill->setScale(TABLE_SCALE[d]);
        fill->setPosition(area.centre() + TIME_FILL_AT[d]);
        addChild(fill, 6, TIME_FILL);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(table), static_cast<engine::Node*>(bar),
                               static_cast<engine::Node*>(fill), static_cast<engine::Node*>(coin),
                               static_cast<engine::Node*>(score)}) {
        if (node) {
            node->setOpacity(0);
            node->runAction(engine::FadeIn::create(CARDS_FADE_SECONDS));
        }
    }
    // A card is known by three numbers: its index, its back tag and its face tag. Card 3 has back
    // 9 + 3 = 12 and face 27 + 3 = 30, so a face tag is the back tag plus CARDS.
    for (int card = 0; card < VampireRules::CARDS; ++card) {
        const engine::Vec2& at = cardPositions[static_cast<size_t>(card)];
        if (engine::Sprite* back = addPicture(this, "blood_card_card0.png", at, 6, FIRST_BACK_TAG + card)) {
            back->setOpacity(0);
            // The backs start larger than their final size and shrink into place while they fade
            // in.
            back->setScale(CARD_SCALE_FROM);
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(BACKS_WAIT_SECONDS),
                engine::EaseSineIn::create(engine::Spawn::create(engine::FadeIn::create(BACKS_GROW_SECONDS),
                                                                 engine::ScaleTo::create(BACKS_GROW_SECONDS,
                                                                                         CARD_SCALE[d]))),
                engine::DelayTime::create(BACKS_REST_SECONDS)));
        }
        if (engine::Sprite* face = addPicture(this, facePicture(card), at, 6, FIRST_FACE_TAG + card)) {
            // The face gets its final scale now, since turning a card only shows and rotates it.
            face->setScale(CARD_SCALE[d]);
            face->setVisible(false);
        }
    }
    // A separate timer, not the end of a back's own action, leads on, so the game continues even
    // if no back could be made.
    runAfter(this, CARDS_SHOWN_SECONDS, [this] { onShowCardsFinished(); });
}

void BloodyCard::onShowCardsFinished() {
    showTimeBar();
}

// Shows the full time without running it: counting waits for the first touch. The cards take no
// touches until the label has grown in, or at once if there is no label.
void BloodyCard::showTimeBar() {
    const int d = layoutIndex();
    // Resets shownSeconds too. Left over from an earlier run, it would put a wrong number on the
    // label and keep tick from noticing that a second has dropped.
    clock = VampireRules::Clock{};
    engine::Label* seconds = addLabel(this, "bloody_card_fnt_red.fnt", Utils::to_string(clock.shownSeconds),
                                      VisibleArea::now().centre() + SECONDS_AT[d], 6, SECONDS_LABEL);
    if (!seconds) {
        onShowTimeBarFinished();
        return;
    }
    seconds->setOpacity(0);
    seconds->setScale(SECONDS_SCALE_FROM[d]);
    seconds->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::Spawn::create(engine::FadeIn::create(SECONDS_GROW_SECONDS),
                                                         engine::ScaleTo::create(SECONDS_GROW_SECONDS,
                                                                                 TABLE_SCALE[d]))),
        engine::CallFunc::create([this] { onShowTimeBarFinished(); })));
}

// Last step of the opening. The listener goes in only here, so a tap while the cards are still
// appearing cannot start the clock.
void BloodyCard::onShowTimeBarFinished() {
    listenForTaps(this, [this](const engine::Vec2& world) { onCardTouchEnded(world); });
    cardsLive = true;
}

void BloodyCard::onCardTouchEnded(const engine::Vec2& world) {
    // The card positions are in the layer's own coordinates, so the touch is converted before the
    // comparison. A negative index means that no card was hit.
    const int card = VampireRules::cardAt(cardPositions, convertToNodeSpace(world));
    if (card >= 0) {
        onCardClicked(card);
    }
}

// A card counts as open from the moment its back starts to turn until its pair is scored or its
// back is flat again.
bool BloodyCard::isCardOpening(int backTag) const {
    return backTag == firstOpenTag || backTag == secondOpenTag;
}

// matchedTags holds back tags only, so a face tag passed here is not found.
bool BloodyCard::isCardOpened(int backTag) const {
    return std::find(matchedTags.begin(), matchedTags.end(), backTag) != matchedTags.end();
}

bool BloodyCard::areTwoCardsOpening() const {
    return firstOpenTag != NO_CARD && secondOpenTag != NO_CARD;
}

// Compares the kinds dealt to the two cards. Both tags must belong to cards, which is why
// onFlipToFrontFinished checks areTwoCardsOpening first.
bool BloodyCard::areTwoCardsMatch(int firstTag, int secondTag) const {
    return deck.at(static_cast<size_t>(cardOf(firstTag))) == deck.at(static_cast<size_t>(cardOf(secondTag)));
}

void BloodyCard::onCardClicked(int card) {
    // This comes before the checks below, so the very first touch starts the clock whatever
    // becomes of the card.
    if (!clockStarted) {
        inputLocked = false;
        clockStarted = true;
        startCounting();
        playSound("bloody_card_start.mp3");
    }
    const int back = FIRST_BACK_TAG + card;
    // Refusing an open card keeps it from being paired with itself, and refusing a third card
    // keeps the two slots unambiguous until the pair is settled.
    if (inputLocked || isCardOpening(back) || isCardOpened(back) || areTwoCardsOpening()) {
        return;
    }
    flipBackToFront(getChildByTag(back), getChildByTag(FIRST_FACE_TAG + card));
}

// First link of the turn: back to edge-on and hidden, then onBackTurned shows the face, then
// onFlipToFrontFinished judges the pair. The slot is taken before the animation starts, so a quick
// second tap on the same card is already refused.
void BloodyCard::flipBackToFront(engine::Node* back, engine::Node* face) {
    if (!back || !face) {
        return;
    }
    // Either slot may be the empty one, because onFlipToBackFinished frees them one by one.
    if (firstOpenTag == NO_CARD) {
        firstOpenTag = back->getTag();
    } else if (secondOpenTag == NO_CARD) {
        secondOpenTag = back->getTag();
    } else {
        return;
    }
    back->runAction(engine::Sequence::create(turnAway(VampireRules::BACK_TURN_SECONDS), engine::Hide::create(),
                                             engine::CallFunc::create([this, face] { onBackTurned(face); })));
    playSound("bloody_card_flipcard.mp3");
}

void BloodyCard::onBackTurned(engine::Node* face) {
    face->runAction(engine::Sequence::create(engine::Show::create(), turnBack(VampireRules::FACE_TURN_SECONDS),
                                             engine::CallFunc::create([this] { onFlipToFrontFinished(); })));
}

// Runs once for each face that has turned up. With a single card open there is nothing to compare;
// with two, a mismatch is left in view for a while and a match is scored.
void BloodyCard::onFlipToFrontFinished() {
    if (!areTwoCardsOpening()) {
        return;
    }
    if (!areTwoCardsMatch(firstOpenTag, secondOpenTag)) {
        scheduleOnce([this](float) { flipTwoCardsToBack(); }, VampireRules::MISMATCH_SHOWN_SECONDS, kFlipBackKey);
        return;
    }
    const engine::Node* first = getChildByTag(firstOpenTag);
    const engine::Node* second = getChildByTag(secondOpenTag);
    // A back still turning: the later face's end scores the pair.
    if ((first && first->getNumberOfRunningActions() > 0) || (second && second->getNumberOfRunningActions() > 0)) {
        return;
    }
    // Scoring empties both slots and marks both cards matched, so a face that ends later cannot
    // score the same pair again.
    scoreOpenPair();
}

// Marks the open pair as matched, shows its value and frees the slots. The points themselves reach
// totalScore later, when the flying label arrives.
void BloodyCard::scoreOpenPair() {
    const int value = VampireRules::pairValue(pairValues, deck.at(static_cast<size_t>(cardOf(firstOpenTag))));
    matchedTags.push_back(firstOpenTag);
    matchedTags.push_back(secondOpenTag);
    const int d = layoutIndex();
    const engine::Vec2 at = cardPositions.at(static_cast<size_t>(cardOf(secondOpenTag)));
    const std::string text = Utils::to_string(value);
    // Two equal labels are placed on the card opened second: the first gets no action and stays
    // there, the second flies to the score and removes itself.
    for (bool flying : {false, true}) {
        engine::Label* label = addLabel(this, kYellowFont, text, at, kValueZ);
        if (!label) {
            if (flying) {
                // Without a label there is no flight to wait for, so the value is added at once
                // and is not lost.
                onAnimateCardScoreToTotalScore(value);
            }
            continue;
        }
        label->setScale(TABLE_SCALE[d]);
        if (flying) {
            label->runAction(engine::Sequence::create(
                engine::DelayTime::create(VALUE_WAIT_SECONDS),
                engine::Spawn::create(
                    engine::MoveTo::create(VALUE_FLIGHT_SECONDS, VisibleArea::now().centre() + SCORE_TARGET),
                    engine::FadeTo::create(VALUE_FLIGHT_SECONDS, VALUE_FADED)),
                engine::CallFunc::create([this, value] { onAnimateCardScoreToTotalScore(value); }),
                engine::RemoveSelf::create()));
        }
    }
    // The slots may be emptied only now, since the value and the place above were read through
    // them.
    firstOpenTag = secondOpenTag = NO_CARD;
    // Each pair adds two tags, so nine pairs make 18, the number of cards.
    if (static_cast<int>(matchedTags.size()) == VampireRules::CARDS) {
        inputLocked = true;
        unschedule("clock");
        // The wait must outlast the value's flight: the last pair's points land after 0.3 + 1.0 =
        // 1.3 seconds, and a prize computed earlier would miss them.
        runAfter(this, ALL_PAIRS_SECONDS, [this] { onGameFinished(); });
    }
    playSound("bloody_card_score.mp3");
}

// The sum is kept in totalScore and the label only mirrors it, so a missing label does not change
// the prize.
void BloodyCard::onAnimateCardScoreToTotalScore(int value) {
    totalScore += value;
    if (auto* score = dynamic_cast<engine::Label*>(getChildByTag(SCORE_LABEL))) {
        score->setString(Utils::to_string(totalScore));
    }
}

void BloodyCard::flipTwoCardsToBack() {
    // Once the game is ending the pair stays up; after the time-up picture onShowTimeupFinished
    // redraws its faces darkened.
    if (inputLocked) {
        return;
    }
    for (const int tag : {firstOpenTag, secondOpenTag}) {
        if (tag != NO_CARD) {
            flipFrontToBack(getChildByTag(tag), getChildByTag(tag + VampireRules::CARDS));
        }
    }
}

void BloodyCard::flipFrontToBack(engine::Node* back, engine::Node* face) {
    if (!back || !face) {
        return;
    }
    // Both halves of the way back are given 0 seconds, so the card snaps down instead of turning
    // visibly.
    face->runAction(engine::Sequence::create(turnAway(0), engine::Hide::create(),
                                             engine::CallFunc::create([this, back] { onFaceTurned(back); })));
}

void BloodyCard::onFaceTurned(engine::Node* back) {
    back->runAction(engine::Sequence::create(engine::Show::create(), turnBack(0),
                                             engine::CallFunc::create([this, back] { onFlipToBackFinished(back); })));
}

// Frees only this card's slot, and only when its back is showing again. Until both slots have been
// freed, areTwoCardsOpening or isCardOpening can still refuse a touch on these cards.
void BloodyCard::onFlipToBackFinished(engine::Node* back) {
    if (firstOpenTag == back->getTag()) {
        firstOpenTag = NO_CARD;
    } else if (secondOpenTag == back->getTag()) {
        secondOpenTag = NO_CARD;
    }
}

} // namespace slots_kelvo
