// The fairy-card game's cards: they appear, take one touch at a time, turn
// up with their value, glow in twos, and the first triple ends the game.

#include "bonus/forest/FairyGame.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/forest/FairyLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Hide.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace fairy_layout;

namespace {

const char* const kFont = "fairygamefnt.fnt";
const char* const kHint = "magicforestfreegamehint";

// Opacity is set to 0 before the action starts, so the node is not drawn at full strength first.
// Null is accepted because a picture or label may not have been made.
void fadeInQuickly(engine::Node* node) {
    if (node) {
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(COUNTERS_FADE_SECONDS));
    }
}

} // namespace

// Builds everything the play needs at once: for each card a back, a hidden face with a hidden
// value label, and a hidden glow, all under the same index. Later steps only show, turn or hide
// these nodes. Needs cardPositions from initData.
void FairyGame::showCards() {
    const VisibleArea area = VisibleArea::now();
    if (background) {
        background->setColor(engine::Color3B(PLAY_GREY, PLAY_GREY, PLAY_GREY));
    }
    titleSprite = addPicture(this, "fairygame_title.png", area.centre() + TITLE_AT, 0);
    if (titleSprite) {
        titleSprite->setColor(engine::Color3B(TITLE_GREY, TITLE_GREY, TITLE_GREY));
    }
    caseSprite = addPicture(this, "fairygame_case.png", area.centre() + CASE_AT, 0);
    coinIcon = addPicture(this, "ic_bonus_coin.png", area.centre() + COIN_AT, 0);
    if (coinIcon) {
        coinIcon->setScale(COIN_SCALE);
    }
    fadeInQuickly(coinIcon);
    scoreLabel = addLabel(this, kFont, "0", area.centre() + SCORE_AT, 0);
    fadeInQuickly(scoreLabel);
    for (int card = 0; card < FairyRules::CARDS; ++card) {
        const size_t k = static_cast<size_t>(card);
        const engine::Vec2& at = cardPositions[k];
        cardBacks[k] = addPicture(this, "fairycard_back.png", at, 0);
        if (cardBacks[k]) {
            // The back starts transparent, and fades in and scales to 1 together after a wait. All
            // the backs use the same times, so the whole field appears at once.
            cardBacks[k]->setOpacity(0);
            cardBacks[k]->runAction(engine::Sequence::create(
                engine::DelayTime::create(BACK_WAIT_SECONDS),
                engine::EaseSineIn::create(engine::Spawn::create(engine::FadeIn::create(BACK_GROW_SECONDS),
                                                                 engine::ScaleTo::create(BACK_GROW_SECONDS, 1))),
                engine::DelayTime::create(BACK_REST_SECONDS)));
        }
        // The kinds are drawn as the cards are dealt, each on its own.
        cardKinds[k] = FairyRules::generateRandomSpiriteNumber(random);
        // The kind picks the picture: kind 3 uses fairycard_3.png. The face lies at the same place
        // and depth as its back and stays hidden until the back has turned away.
        cardFaces[k] = addPicture(this, "fairycard_" + Utils::to_string(cardKinds[k]) + ".png", at, 0);
        if (cardFaces[k]) {
            cardFaces[k]->setVisible(false);
            // The value label is a child of the face, so it turns with it. Its "0" is a
            // placeholder that showCardValue replaces before making the label visible.
            valueLabels[k] = addLabel(cardFaces[k], kFont, "0", VALUE_IN_FACE, 0);
            if (valueLabels[k]) {
                valueLabels[k]->setScale(CARD_SCALE);
                valueLabels[k]->setVisible(false);
            }
        }
        cardHints[k] = addArmature(this, kHint, at, HINT_Z);
        if (cardHints[k]) {
            cardHints[k]->setScale(CARD_SCALE);
            cardHints[k]->setVisible(false);
        }
    }
    // cardInputEnabled is already true at this point; what keeps the cards from being touched
    // during the deal is that the tap listener is added only when this delay ends.
    runAfter(this, CARDS_SHOWN_SECONDS, [this] { onShowCardsFinished(); });
}

void FairyGame::onShowCardsFinished() {
    listenForTaps(this, [this](const engine::Vec2& world) { onCardTouchEnded(world); });
    // Tells touchTargets that the listener is in place, so cards are not offered as targets before
    // they can react.
    cardsLive = true;
}

void FairyGame::onCardTouchEnded(const engine::Vec2& world) {
    // The tap arrives in world space while cardPositions are in the layer's space, so it is
    // converted first. A negative result means the tap hit no card.
    const int card = FairyRules::cardAt(cardPositions, convertToNodeSpace(world));
    if (card >= 0) {
        onCardClicked(card);
    }
}

// One card turns at a time: input is locked here and unlocked in onFlipToFrontFinished, so a
// single lastCard is enough to tell that step which card it was. cardOpened stays set, so a card
// counts only once.
void FairyGame::onCardClicked(int card) {
    const size_t k = static_cast<size_t>(card);
    if (!cardInputEnabled || cardOpened[k]) {
        return;
    }
    cardInputEnabled = false;
    cardOpened[k] = true;
    lastCard = card;
    // The pick is recorded before the turn starts, because onFlipToFrontFinished counts the picks
    // to find a pair or a triple.
    recordClicked(card);
    flipBackToFront(cardBacks[k], cardFaces[k], card);
}

// Keeps card numbers under their kind, so the size gives the count and the entries tell showHints
// where to glow. If cards 4 and 11 are both kind 2, kindPicks[2] becomes 4, 11.
void FairyGame::recordClicked(int card) {
    kindPicks[static_cast<size_t>(cardKinds[static_cast<size_t>(card)])].push_back(card);
}

void FairyGame::flipBackToFront(engine::Node* back, engine::Node* face, int card) {
    playSound("fairy_flipcard.mp3");
    if (!back || !face) {
        // Without its pictures the card is up at once.
        showCardValue(card);
        // The finishing step has to run on this path too, as it is what unlocks input or ends the
        // game.
        runAfter(this, 0, [this] { onFlipToFrontFinished(); });
        return;
    }
    // The back turns from 0 to 90 degrees, edge-on, and is hidden there, so the swap to the face
    // is not seen. The face's own sequence starts at that moment and runs beside the rest of this
    // one. With a turn of 0.2 and a wait of 0.1 seconds, the value shows at 0.3 and
    // onFlipToFrontFinished runs at about 0.5.
    back->runAction(engine::Sequence::create(
        engine::OrbitCamera::create(TURN_SECONDS, 1, 0, 0, 90, 0, 0), engine::Hide::create(),
        engine::CallFunc::create([this, face] { onBackTurned(face); }), engine::DelayTime::create(VALUE_WAIT_SECONDS),
        engine::CallFunc::create([this, card] { showCardValue(card); })));
}

void FairyGame::onBackTurned(engine::Node* face) {
    // The face goes on from edge-on at 270 degrees through another 90 to 360, where it faces the
    // player.
    face->runAction(engine::Sequence::create(engine::Show::create(),
                                             engine::OrbitCamera::create(TURN_SECONDS, 1, 0, 270, 90, 0, 0),
                                             engine::DelayTime::create(VALUE_WAIT_SECONDS),
                                             engine::CallFunc::create([this] { onFlipToFrontFinished(); })));
}

void FairyGame::showCardValue(int card) {
    const size_t k = static_cast<size_t>(card);
    if (engine::Label* value = valueLabels[k]) {
        value->setString(Utils::to_string(kindValues[static_cast<size_t>(cardKinds[k])]));
        value->setVisible(true);
    }
}

bool FairyGame::isGameOver() const {
    for (const std::vector<int>& picks : kindPicks) {
        // An exact match is enough: picks come one at a time and input stays locked after a
        // triple, so no kind goes past it.
        if (static_cast<int>(picks.size()) == FairyRules::TRIPLE) {
            return true;
        }
    }
    return false;
}

bool FairyGame::hasTwoSame(int kind) const {
    return kindPicks[static_cast<size_t>(kind)].size() == 2;
}

void FairyGame::showHints(int kind) {
    // On a triple this also plays the glow again on the two cards that lit up as a pair, so all
    // three are started together.
    for (const int card : kindPicks[static_cast<size_t>(kind)]) {
        if (engine::Armature* hint = cardHints[static_cast<size_t>(card)]) {
            hint->setVisible(true);
            hint->getAnimation()->play(kHint);
        }
    }
}

void FairyGame::onFlipToFrontFinished() {
    // The kind of the last card is enough for both checks. Only its count has just grown, so if
    // there is a triple now, it is of this kind.
    const int kind = cardKinds[static_cast<size_t>(lastCard)];
    if (isGameOver()) {
        showHints(kind);
        playSound("fairy_same3.mp3");
        tripleScore = kindValues[static_cast<size_t>(kind)];
        if (scoreLabel) {
            scoreLabel->setString(Utils::to_string(tripleScore));
            scoreLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(SCORE_POP_SECONDS, SCORE_POP),
                                                           engine::ScaleTo::create(SCORE_POP_SECONDS, 1)));
        }
        runAfter(this, TRIPLE_SHOWN_SECONDS, [this] { gameFinished(); });
        // Returning before the unlock below leaves cardInputEnabled false, so no card can be
        // opened while the triple is shown or after it.
        return;
    }
    // Input comes back before the pair is looked at, so the player need not wait for the glow to
    // end.
    cardInputEnabled = true;
    if (hasTwoSame(kind)) {
        showHints(kind);
        playSound("fairy_same2.mp3");
    }
}

void FairyGame::gameFinished() {
    updateScore();
}

void FairyGame::updateScore() {
    // Needs a non-null spinResult and the tripleScore set when the triple was found. A value of
    // 100 with a bet of 50 and a multiplier of 2 pays 10000. The prize is kept in winCoins before
    // it is reported.
    winCoins = bonusPrize(tripleScore, SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier);
    reportPrize(winCoins);
}

} // namespace slots_kelvo
