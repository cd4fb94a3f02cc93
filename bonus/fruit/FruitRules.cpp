/*
 * Draws a round of the fruit-basket game and turns the draws into what the scene shows and pays.
 * One percent roll is matched against cumulative bounds for the picks, and twelve more for the
 * fruits. The picks then become a wheel angle, while the fruits of the opened baskets are looked
 * up in a tier's table and summed. Nothing is kept between calls: randomness comes in through the
 * draw argument.
 */
#include "bonus/fruit/FruitRules.h"

#include "bonus/BonusPrize.h"

#include <cmath>

namespace slots_kelvo {

namespace {

// Wheel rolls below these give 4, 5 and 6 picks; the rest 7.
const std::vector<int> kPickBounds{15, 50, 85};
// Fruit rolls below these give fruits 0 .. 8; the rest fruit 9.
const std::vector<int> kFruitBounds{4, 10, 20, 30, 40, 50, 60, 70, 84};
// Five whole turns, so they lengthen the spin without changing where it stops.
constexpr float kFullTurns = 1800.0f;
constexpr float kSegmentDegrees = 45.0f;
constexpr int kSegmentsPerValue = 4;

} // namespace

const FruitRules::ScoreTable FruitRules::FRUIT_SCORE_ARRAY_TIER1{100, 70, 50, 40, 35, 30, 20, 15, 10, 5};
const FruitRules::ScoreTable FruitRules::FRUIT_SCORE_ARRAY_TIER2{500, 350, 250, 200, 175, 150, 100, 75, 50, 25};
const FruitRules::ScoreTable FruitRules::FRUIT_SCORE_ARRAY_TIER3{1000, 700, 500, 400, 350, 300, 200, 150, 100, 50};

const FruitRules::ScoreTable& FruitRules::scoreTableFor(int bonusCount) {
    return ofTier(bonusCount, FRUIT_SCORE_ARRAY_TIER1, FRUIT_SCORE_ARRAY_TIER2, FRUIT_SCORE_ARRAY_TIER3);
}

// A roll equal to a bound belongs to the next group: 14 gives 4 picks, 15 gives 5, and 85 or more
// gives 7.
int FruitRules::testSpinWheel(const RandomDraw& draw) {
    return MIN_PICKS + firstBoundAbove(randomInRangeA(draw(), 0, 99), kPickBounds);
}

std::vector<int> FruitRules::testGenerateOneRound(const RandomDraw& draw) {
    std::vector<int> fruits;
    for (int basket = 0; basket < BASKETS; ++basket) {
        fruits.push_back(firstBoundAbove(randomInRangeA(draw(), 0, 99), kFruitBounds));
    }
    return fruits;
}

// Uses thirteen draws in a fixed order, one for the wheel and then one a basket. Swapping the two
// steps would give another round from the same sequence of draws.
FruitRules::Round FruitRules::drawRound(const RandomDraw& draw) {
    Round round;
    round.lives = testSpinWheel(draw);
    round.fruits = testGenerateOneRound(draw);
    return round;
}

// Segments run 7, 6, 5, 4 and then repeat, so 5 picks on side 1 is k = 2 + 4 = 6, a turn of 1800 +
// 270 = 2070 degrees.
float FruitRules::wheelTurn(int lives, int side) {
    const int k = (MAX_PICKS - lives) + kSegmentsPerValue * side;
    return kFullTurns + kSegmentDegrees * static_cast<float>(k);
}

// The inverse of wheelTurn's k. The second remainder keeps a negative k in range: -1 becomes 3 and
// gives 4 picks, while 6 becomes 2 and gives 5.
int FruitRules::picksAfterSegments(int k) {
    return MAX_PICKS - ((k % kSegmentsPerValue) + kSegmentsPerValue) % kSegmentsPerValue;
}

// Baskets or fruits out of range add nothing, and no opened basket gives 0. A basket listed twice
// is counted twice, so the caller must keep the list free of repeats.
long long FruitRules::score(const std::vector<int>& fruits, const ScoreTable& table, const std::vector<int>& opened) {
    long long sum = 0;
    for (const int basket : opened) {
        if (basket >= 0 && static_cast<size_t>(basket) < fruits.size()) {
            const int fruit = fruits[static_cast<size_t>(basket)];
            if (fruit >= 0 && fruit < FRUITS) {
                sum += table[static_cast<size_t>(fruit)];
            }
        }
    }
    return sum;
}

// Takes the angle from the sizes of the two distances, 0 to 90 degrees, and then places it in its
// quarter. With y upwards, (1, 1) gives -45, (-1, 1) gives -135 and (-1, -1) gives 135. A vertical
// line is handled first to avoid dividing by zero, and equal points give 0.
float FruitRules::calculateMagicLightAngle(const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Vec2 d = to - from;
    if (d.x == 0) {
        return d.y > 0 ? -90.0f : d.y < 0 ? 90.0f : 0.0f;
    }
    const float a = std::atan(std::fabs(d.y / d.x)) * 180.0f / static_cast<float>(M_PI);
    if (d.x > 0) {
        return d.y > 0 ? -a : a;
    }
    return d.y > 0 ? a - 180.0f : 180.0f - a;
}

} // namespace slots_kelvo
