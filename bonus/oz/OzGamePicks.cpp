// The witch-card game's picks: the row's draw, the picked card's turn, the
// rest of the row shown, the score and the next row or the report.

#include "bonus/oz/OzGameLayer.h"

#include "bonus/BonusNodes.h"
#include "bonus/oz/OzLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/math/Vec3.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SaturatingInt.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

using namespace oz_layout;

namespace {

const char* const kFont = "font_oz_game.fnt";
constexpr float kQuarterTurn = 90;

engine::Vec2 middleOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// A missing board or icon is passed over, since the cast of a null pointer gives null.
void setIconLit(engine::Node* board, int row) {
    if (auto* icon = dynamic_cast<engine::Sprite*>(board ? board->getChildByTag(FIRST_ICON + row) : nullptr)) {
        icon->setTexture(rowPicture("oz_game_icon%d.png", row));
    }
}

} // namespace

// Starts a pick, which then runs through timed callbacks: changeCard, cardClicked, cardScored and
// goOnOrGameOver. Taps on another row, during a turn or after the end change nothing.
void OzGameLayer::onPick(int row, int column) {
    if (cardTurning || row != _climb.currentRow || WitchRules::isOver(_climb) || isPrizeReported()) {
        return;
    }
    engine::Node* card = cardAt(row, column);
    if (!card) {
        return;
    }
    // Locks the board until cardScored, so a second tap can't replace rowValues and drawnValue
    // while the callbacks still rely on them.
    cardTurning = true;
    // The row is drawn at the tap, with the chosen column already known. Without a spin result the
    // bonus win is passed as 0.
    rowValues = rowDraw(spinResult ? saturateToInt(spinResult->bonusWin) : 0, row, column);
    // A row too short for the column yields 0, the witch's value.
    drawnValue = static_cast<size_t>(column) < rowValues.size() ? rowValues[static_cast<size_t>(column)] : 0;
    // The picture is swapped between the two 0.3 second quarter turns, when the card is edge on
    // and the change can't be seen.
    card->runAction(engine::Sequence::create(
        engine::RotateBy::create(TURN_SECONDS, engine::Vec3(0, kQuarterTurn, 0)),
        engine::CallFunc::create([this, row, column] { changeCard(row, column); }),
        engine::RotateBy::create(TURN_SECONDS, engine::Vec3(0, kQuarterTurn, 0)),
        engine::CallFunc::create([this, row, column] { cardClicked(row, column); })));
    playSound("oz_game_flip.mp3");
}

void OzGameLayer::changeCard(int row, int column) {
    // Just coin cards get the open picture; the witch and the line card are told apart by what
    // markCard lays over them.
    if (drawnValue > 0) {
        setItemPicture(cardAt(row, column), rowPicture("oz_game_card_%d_open.png", row));
    }
}

// Returns the node added last, for the caller to animate: the witch picture, or else the label. If
// the label can't be made, that is the line picture or null. A line card shows the row's sum in
// place of its own value, so -1 in a row summing to 60 reads 60.
engine::Node* OzGameLayer::markCard(engine::Node* card, long long value, long long rowSum, float labelScale) {
    engine::Node* last = nullptr;
    if (value == WitchRules::WITCH) {
        return addPicture(card, "oz_gameover.png", middleOf(card), 1);
    }
    if (value == WitchRules::LINE) {
        last = addPicture(card, "oz_gameline.png", middleOf(card), 1);
        value = rowSum;
    }
    if (engine::Label* label = addLabel(card, kFont, Utils::to_string(static_cast<long>(value)),
                                        middleOf(card) + engine::Vec2(0, CARD_LABEL_ABOVE), 2)) {
        label->setScale(labelScale);
        last = label;
    }
    return last;
}

void OzGameLayer::cardClicked(int row, int column) {
    engine::Node* card = cardAt(row, column);
    // The last entry of rowValues is taken as the row's coin sum, behind the cards' own values.
    const long long rowSum = rowValues.empty() ? 0 : rowValues.back();
    engine::Node* shown = card ? markCard(card, drawnValue, rowSum, 0) : nullptr;
    auto scored = engine::CallFunc::create([this, row, column] { cardScored(row, column); });
    if (!shown) {
        // With nothing to animate, the same 1.5 seconds pass before scoring. Without this call
        // cardTurning would stay set and the game would stop.
        runAfter(this, SHOW_SECONDS + SHOWN_PAUSE_SECONDS, [this, row, column] { cardScored(row, column); });
        return;
    }
    // The line picture keeps its size; its label grows in.
    shown->setScale(0);
    shown->runAction(engine::Sequence::create(
        engine::ScaleTo::create(SHOW_SECONDS, drawnValue == WitchRules::WITCH ? WITCH_SCALE : LABEL_SCALE),
        engine::DelayTime::create(SHOWN_PAUSE_SECONDS), scored));
}

void OzGameLayer::cardScored(int row, int column) {
    cardTurning = false;
    const long long rowSum = rowValues.empty() ? 0 : rowValues.back();
    for (int other = 0; other < WitchRules::COLUMNS; ++other) {
        auto* card = dynamic_cast<engine::MenuItem*>(cardAt(row, other));
        if (other == column || !card) {
            continue;
        }
        // The other cards are put face on at once, with no turn, from the mirrored position they
        // were built in.
        card->setRotation3D({0, 0, 0});
        card->setEnabled(false);
        const long long value = static_cast<size_t>(other) < rowValues.size() ? rowValues[static_cast<size_t>(other)] : 0;
        if (engine::Node* last = markCard(card, value, rowSum, OTHER_LABEL_SCALE)) {
            // Just the last node fades in, so on a line card the picture is there at once and its
            // sum follows.
            last->setOpacity(0);
            last->runAction(engine::FadeIn::create(REVEAL_SECONDS));
        }
    }
    // Must come before the score text, the sound and goOnOrGameOver, which all read the updated
    // climb, and after the loop, which still shows the row just played.
    WitchRules::pick(_climb, rowValues, column);
    engine::Node* onBoard = board();
    engine::Node* box = onBoard ? onBoard->getChildByTag(SCORE_BOX) : nullptr;
    auto* score = dynamic_cast<engine::Label*>(box ? box->getChildByTag(SCORE_LABEL) : nullptr);
    if (score) {
        score->setString(Utils::toStringWithComma(_climb.totalScore));
        // The label swells to 1.2 and settles at 0.8, half a second each way, and the climb goes
        // on after that.
        score->runAction(engine::Sequence::create(engine::ScaleTo::create(SCORE_PULSE_SECONDS, SCORE_PULSE_UP),
                                                  engine::ScaleTo::create(SCORE_PULSE_SECONDS, SCORE_PULSE_DOWN),
                                                  engine::CallFunc::create([this] { goOnOrGameOver(); })));
    } else {
        // Without a score label the same one second passes, so the climb still moves on.
        runAfter(this, 2 * SCORE_PULSE_SECONDS, [this] { goOnOrGameOver(); });
    }
    playSound(_climb.witchFound ? "oz_game_witch.mp3" : "oz_game_score.mp3");
}

// Either reports the prize, with the bet read from the controller at this moment, or opens the row
// the climb now stands on. This is the one place where a row above the first becomes pickable.
void OzGameLayer::goOnOrGameOver() {
    if (WitchRules::isOver(_climb)) {
        reportPrize(WitchRules::prize(_climb, SlotsController::getInstance()->getCurrentBet(),
                                      spinResult ? spinResult->multiplier : 0));
        return;
    }
    for (int column = 0; column < WitchRules::COLUMNS; ++column) {
        if (auto* card = dynamic_cast<engine::MenuItem*>(cardAt(_climb.currentRow, column))) {
            card->setEnabled(true);
        }
    }
    setIconLit(board(), _climb.currentRow);
}

} // namespace slots_kelvo
