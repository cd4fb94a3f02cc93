/*
 * Draws the kinds of the cards, lays the cards out in three rows of six, and finds the kind that
 * wins. The functions keep no state: randomness comes in through the caller's RandomDraw, and the
 * caller passes the list from cardPositions back to cardAt. Cards are known by index throughout,
 * and the turn order given to firstTriple is a list of such indexes into the kinds.
 */
#include "bonus/forest/FairyRules.h"

#include "bonus/BonusPrize.h"
#include "bonus/CardGrid.h"

namespace slots_kelvo {

namespace {

// Rolls below these give kinds 0 .. 6; the rest kind 7.
const std::vector<int> kKindBounds{9, 20, 33, 48, 62, 75, 87};
// This is 2.5 steps of 220, which centres six columns: their offsets run -550, -330, -110, 110,
// 330, 550. Change it together with kCardStep or kColumns.
constexpr float kRowStart = 550;
constexpr float kCardStep = 220;
constexpr float kCardSquare = 220;
constexpr int kColumns = 6;

} // namespace

// Indexed by kind. The second table holds five times these values and the third ten times: kind 0
// pays 500, 2500 or 5000.
const FairyRules::ValueTable FairyRules::SCOREBONUS3{500, 300, 200, 160, 120, 100, 80, 50};
const FairyRules::ValueTable FairyRules::SCOREBONUS4{2500, 1500, 1000, 800, 600, 500, 400, 250};
const FairyRules::ValueTable FairyRules::SCOREBONUS5{5000, 3000, 2000, 1600, 1200, 1000, 800, 500};

const FairyRules::ValueTable& FairyRules::kindValuesFor(int bonusCount) {
    return ofTier(bonusCount, SCOREBONUS3, SCOREBONUS4, SCOREBONUS5);
}

// A roll of 8 gives kind 0, a roll of 9 already gives kind 1, and 87 to 99 give kind 7.
int FairyRules::generateRandomSpiriteNumber(const RandomDraw& draw) {
    return firstBoundAbove(randomInRangeA(draw(), 0, 99), kKindBounds);
}

std::vector<int> FairyRules::drawCards(const RandomDraw& draw) {
    std::vector<int> kinds;
    for (int card = 0; card < CARDS; ++card) {
        kinds.push_back(generateRandomSpiriteNumber(draw));
    }
    return kinds;
}

std::vector<engine::Vec2> FairyRules::cardPositions(const engine::Vec2& centre) {
    std::vector<engine::Vec2> positions;
    // Row -1 lies one step above the centre, as y grows upwards. Card 7 is row 0, column 1, at
    // (centre.x - 330, centre.y).
    for (int row = -1; row <= 1; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            positions.emplace_back(centre.x - kRowStart + static_cast<float>(column) * kCardStep,
                                   centre.y - static_cast<float>(row) * kCardStep);
        }
    }
    return positions;
}

int FairyRules::cardAt(const std::vector<engine::Vec2>& positions, const engine::Vec2& point) {
    return cardUnder(positions, engine::Size(kCardSquare, kCardSquare), point);
}

// Kinds {2, 5, 2, 2} turned in order 0, 1, 2, 3 give kind 2 after 4 cards. An index outside the
// list is skipped and not counted as turned; a card listed twice counts twice.
FairyRules::Triple FairyRules::firstTriple(const std::vector<int>& kinds, const std::vector<int>& order) {
    std::array<int, KINDS> seen{};
    Triple triple;
    for (const int card : order) {
        if (card < 0 || static_cast<size_t>(card) >= kinds.size()) {
            continue;
        }
        ++triple.turned;
        const int kind = kinds[static_cast<size_t>(card)];
        if (kind >= 0 && kind < KINDS && ++seen[static_cast<size_t>(kind)] == TRIPLE) {
            triple.kind = kind;
            return triple;
        }
    }
    return triple;
}

} // namespace slots_kelvo
