/*
 * Draws a whole dinosaur-egg round ahead of play and counts what a list of outcomes is worth.
 * drawRound first builds and shuffles the egg pictures, then takes one outcome per egg from
 * testOneClick, which looks a roll up in the tier's bounds. Counting works on the finished list
 * alone and draws nothing. Randomness comes only from the caller's draw function, so changing the
 * order of the draws changes the round a given source produces.
 */
#include "bonus/jurassic/DinosaurRules.h"

#include <algorithm>
#include <utility>

namespace slots_kelvo {

namespace {

// Rolls below these give outcomes 0 .. 8; the rest, 30 in a hundred, the dinosaur.
const std::vector<int> kTierBounds[] = {
    {15, 25, 35, 41, 47, 53, 59, 65, 70},
    {9, 18, 26, 34, 40, 46, 52, 58, 70},
    {8, 14, 20, 26, 32, 36, 43, 50, 70},
};
constexpr int kTier2Bet = 100;
constexpr int kTier3Bet = 500;
constexpr int kExtraEggs = DinosaurRules::EGGS - DinosaurRules::PICTURES;
constexpr int kSafeEggs = 2;

// 2 x size swaps of two places drawn from the whole list.
void generateRandomVector(std::vector<int>& list, const RandomDraw& draw) {
    const int last = static_cast<int>(list.size()) - 1;
    for (size_t swap = 0; swap < 2 * list.size(); ++swap) {
        const int a = randomInRangeA(draw(), 0, last);
        const int b = randomInRangeA(draw(), 0, last);
        std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    }
}

} // namespace

// Indexed by outcome. The 1 is a marker for the bomb, not a coin value, and the dinosaur's 0 pays
// nothing.
const std::array<int, 10> DinosaurRules::DINOSAUR_SCORE_ARRAY{10, 20, 30, 50, 70, 100, 200, 300, 1, 0};

int DinosaurRules::tierFor(int bet) {
    return bet < kTier2Bet ? 1 : bet < kTier3Bet ? 2 : 3;
}

int DinosaurRules::testOneClick(int tier, const RandomDraw& draw) {
    if (tier < 1 || tier > 3) {
        return DINOSAUR;
    }
    // In tier 1 a roll of 47 passes the bound 47 and falls under 53, which is outcome 5, worth
    // 100.
    return firstBoundAbove(randomInRangeA(draw(), 0, 99), kTierBounds[tier - 1]);
}

DinosaurRules::Round DinosaurRules::drawRound(int tier, const RandomDraw& draw) {
    Round round;
    for (int picture = 0; picture < PICTURES; ++picture) {
        round.eggTypes.push_back(picture);
    }
    for (int extra = 0; extra < kExtraEggs; ++extra) {
        // The pictures 0 to 7 are already in once; these four repeats fill the twelve eggs.
        round.eggTypes.push_back(randomInRangeA(draw(), 0, PICTURES - 1));
    }
    generateRandomVector(round.eggTypes, draw);
    for (int egg = 0; egg < EGGS; ++egg) {
        int outcome = testOneClick(tier, draw);
        // A tier other than 1 .. 3 knows only the dinosaur; it is not redrawn.
        while (egg < kSafeEggs && outcome == DINOSAUR && tier >= 1 && tier <= 3) {
            outcome = testOneClick(tier, draw);
        }
        round.eggResults.push_back(outcome);
    }
    return round;
}

DinosaurRules::Found DinosaurRules::countOpened(const std::vector<int>& results, int opened) {
    Found found;
    // A negative count becomes 0 and a count beyond the list stops at its end.
    const size_t count = std::min(results.size(), static_cast<size_t>(std::max(opened, 0)));
    for (size_t i = 0; i < count; ++i) {
        const int outcome = results[i];
        const int value = outcome >= 0 && outcome <= DINOSAUR ? DINOSAUR_SCORE_ARRAY[static_cast<size_t>(outcome)] : 0;
        if (value == 1) {
            ++found.bombs;
        } else if (value > 1) {
            found.score += value;
        }
    }
    return found;
}

int DinosaurRules::eggsOpened(const std::vector<int>& results) {
    const auto dinosaur = std::find(results.begin(), results.end(), DINOSAUR);
    // The added 1 counts the dinosaur's own egg: found at index 4, it makes five eggs.
    return static_cast<int>(dinosaur == results.end() ? results.size() : dinosaur - results.begin() + 1);
}

} // namespace slots_kelvo
