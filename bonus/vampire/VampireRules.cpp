/*
 * Deals the deck, values the pairs, lays out the grid and steps the clock, without touching a node
 * of the screen. A card's index ties the parts together: the same index finds its kind in the deck
 * and its place among the positions. Randomness and clock state are handed in by the caller, so
 * nothing is remembered here between calls.
 */
#include "bonus/vampire/VampireRules.h"

#include "bonus/BonusPrize.h"
#include "bonus/CardGrid.h"

#include <numeric>

namespace slots_kelvo {

namespace {

// Grid steps and the start of the top row, from the table's middle.
constexpr float kPhoneColumnStep = 210;
constexpr float kPhoneRowStep = 220;
// Distance from the middle to the first column: six columns at 210 apart run from -530 to 520.
constexpr float kPhoneRowStart = 530;
constexpr float kTabletColumnStep = 250;
constexpr float kTabletRowStep = 270;
constexpr float kTabletRowStart = 620;
// Equal to the phone's steps, so neighbouring cards' areas meet there; the tablet's wider steps
// leave gaps that hit no card.
constexpr float kHitWidth = 210;
constexpr float kHitHeight = 220;

} // namespace

// Entry 0 is for kind 1. The second table pays five times and the third ten times as much as this
// one.
const VampireRules::PairTable VampireRules::CARD_SCORE_ARRAY1{100, 80, 60, 50, 30, 25, 20, 15, 10, 5};
const VampireRules::PairTable VampireRules::CARD_SCORE_ARRAY2{500, 400, 300, 250, 150, 125, 100, 75, 50, 25};
const VampireRules::PairTable VampireRules::CARD_SCORE_ARRAY3{1000, 800, 600, 500, 300, 250, 200, 150, 100, 50};

const VampireRules::PairTable& VampireRules::pairValuesFor(int bonusCount) {
    return ofTier(bonusCount, CARD_SCORE_ARRAY1, CARD_SCORE_ARRAY2, CARD_SCORE_ARRAY3);
}

std::vector<int> VampireRules::drawDeck(const RandomDraw& draw) {
    std::vector<int> kinds(KINDS);
    std::iota(kinds.begin(), kinds.end(), 1);
    shuffleWith(kinds, draw);
    std::vector<int> deck;
    for (int pair = 0; pair < PAIRS; ++pair) {
        // Only the first PAIRS of the shuffled kinds are dealt, twice each; a kind beyond them is
        // not in this game.
        deck.push_back(kinds[static_cast<size_t>(pair)]);
        deck.push_back(kinds[static_cast<size_t>(pair)]);
    }
    shuffleWith(deck, draw);
    return deck;
}

// Kind 3 reads entry 2, which is 60 in the first table; a kind out of range is worth 0.
int VampireRules::pairValue(const PairTable& values, int kind) {
    return kind >= 1 && kind <= KINDS ? values[static_cast<size_t>(kind - 1)] : 0;
}

std::vector<engine::Vec2> VampireRules::cardPositions(const engine::Vec2& centre, bool tablet) {
    const float columnStep = tablet ? kTabletColumnStep : kPhoneColumnStep;
    const float rowStep = tablet ? kTabletRowStep : kPhoneRowStep;
    const float rowStart = tablet ? kTabletRowStart : kPhoneRowStart;
    std::vector<engine::Vec2> positions;
    for (int row = -1; row <= 1; ++row) {
        // Row -1 gives the highest y, so cards are numbered from the top row down and left to
        // right.
        const engine::Vec2 start(centre.x - rowStart, centre.y - static_cast<float>(row) * rowStep);
        for (int column = 0; column < COLUMNS; ++column) {
            positions.push_back(start + engine::Vec2(static_cast<float>(column) * columnStep, 0));
        }
    }
    return positions;
}

int VampireRules::cardAt(const std::vector<engine::Vec2>& positions, const engine::Vec2& point) {
    return cardUnder(positions, engine::Size(kHitWidth, kHitHeight), point);
}

VampireRules::Tick VampireRules::tick(Clock& clock) {
    Tick tick;
    clock.timeLeft -= TICK;
    // Cutting off the fraction turns 24.9 into 24, so the shown number drops as soon as a second
    // has begun.
    const int whole = static_cast<int>(clock.timeLeft);
    if (whole < clock.shownSeconds) {
        clock.shownSeconds = whole;
        tick.secondDropped = true;
        tick.countdown = whole < COUNTDOWN_FROM;
    }
    // Tested with <= because repeated subtraction may step past the floor without meeting it
    // exactly.
    tick.over = clock.timeLeft <= clock.timeFloor;
    return tick;
}

int VampireRules::ticksToRunOut() {
    Clock clock;
    // Starts at 1 for the call that ends the loop: if the third tick is over, the body has run
    // twice and the result is 3.
    int ticks = 1;
    while (!tick(clock).over) {
        ++ticks;
    }
    return ticks;
}

} // namespace slots_kelvo
