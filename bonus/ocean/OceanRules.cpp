/*
 * Deals and scores a bonus of hidden bubbles. drawField copies the tier's table into a list,
 * numbers the fish, shuffles both with the caller's draw and returns them by value. computeScore
 * and computeMultiplier then read those values at the picked places, and prize passes their
 * results on with the bet and the spin's multiplier. No state is kept between calls, so the caller
 * holds the field and the picks.
 */
#include "bonus/ocean/OceanRules.h"

#include "bonus/BonusPrize.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace slots_kelvo {

namespace {

constexpr int kSwaps = 30;

// Place 0 holds 0 whatever the base, and computeMultiplier looks for that 0. Base 25 gives 0, 25,
// 50 and so on up to 350.
constexpr OceanRules::ValueTable tableOf(int base) {
    OceanRules::ValueTable table{};
    for (int i = 0; i < OceanRules::BUBBLES; ++i) {
        table[static_cast<size_t>(i)] = base * i;
    }
    return table;
}

bool valid(const std::vector<int>& values, int bubble) {
    return bubble >= 0 && static_cast<size_t>(bubble) < values.size();
}

} // namespace

const OceanRules::ValueTable OceanRules::BOUNUS3_SCORE_TABLE = tableOf(5);
const OceanRules::ValueTable OceanRules::BOUNUS4_SCORE_TABLE = tableOf(25);
const OceanRules::ValueTable OceanRules::BOUNUS5_SCORE_TABLE = tableOf(50);

const OceanRules::ValueTable& OceanRules::scoreTableFor(int bonusCount) {
    return ofTier(bonusCount, BOUNUS3_SCORE_TABLE, BOUNUS4_SCORE_TABLE, BOUNUS5_SCORE_TABLE);
}

void OceanRules::generateRandomVector(std::vector<int>& list, const RandomDraw& draw) {
    if (list.empty()) {
        return;
    }
    const int size = static_cast<int>(list.size());
    for (int swap = 0; swap < kSwaps; ++swap) {
        // The draws end at 14, so % size folds them into a shorter list: 12 lands on place 2 of
        // ten. Places past 14 in a longer list would never move.
        const int a = randomInRangeB(draw(), 0, BUBBLES) % size;
        const int b = randomInRangeB(draw(), 0, BUBBLES) % size;
        std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    }
}

OceanRules::Field OceanRules::drawField(int bonusCount, const RandomDraw& draw) {
    const ValueTable& table = scoreTableFor(bonusCount);
    Field field;
    field.values.assign(table.begin(), table.end());
    field.fish.resize(BUBBLES);
    std::iota(field.fish.begin(), field.fish.end(), 0);
    // Both shuffles take from the same draw, 60 numbers each, so swapping these calls would change
    // the field a given sequence yields.
    generateRandomVector(field.values, draw);
    generateRandomVector(field.fish, draw);
    return field;
}

// Picks outside the list add nothing, and a bubble listed twice counts twice.
long long OceanRules::computeScore(const std::vector<int>& values, const std::vector<int>& picked) {
    long long score = 0;
    for (const int bubble : picked) {
        if (valid(values, bubble)) {
            score += values[static_cast<size_t>(bubble)];
        }
    }
    return score;
}

int OceanRules::computeMultiplier(const std::vector<int>& values, const std::vector<int>& picked) {
    const bool doubled = std::any_of(picked.begin(), picked.end(), [&values](int bubble) {
        return valid(values, bubble) && values[static_cast<size_t>(bubble)] == 0;
    });
    return doubled ? DOUBLING : 1;
}

long long OceanRules::prize(const std::vector<int>& values, const std::vector<int>& picked, int bet, int multiplier) {
    return bonusPrize(computeScore(values, picked), bet, multiplier, computeMultiplier(values, picked));
}

std::string OceanRules::valueText(int value) {
    return value == 0 ? "*2" : std::to_string(value);
}

std::string OceanRules::scoreText(long long score, int factor) {
    return std::to_string(score) + (factor == DOUBLING ? "*2" : "");
}

} // namespace slots_kelvo
