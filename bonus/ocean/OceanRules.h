#pragma once

#include "bonus/BonusRandom.h"

#include <array>
#include <string>
#include <vector>

namespace slots_kelvo {

// The ocean-bubble game's draws and prize, apart from its scene: fifteen
// bubbles hold the tier's values (base x 0 .. base x 14) and fifteen fish,
// both shuffled; four picks add their values, and the bubble of 0 doubles
// the whole score when it is among them.
struct OceanRules {
    static constexpr int BUBBLES = 15;
    static constexpr int COLUMNS = 5;
    static constexpr int PICKS = 4;
    static constexpr int DOUBLING = 2;
    using ValueTable = std::array<int, BUBBLES>;

    static const ValueTable BOUNUS3_SCORE_TABLE;
    static const ValueTable BOUNUS4_SCORE_TABLE;
    static const ValueTable BOUNUS5_SCORE_TABLE;
    // The table a spin's bonus count selects.
    static const ValueTable& scoreTableFor(int bonusCount);

    // 30 swaps of two places, each drawn from 0 to 14 (they may be equal).
    static void generateRandomVector(std::vector<int>& list, const RandomDraw& draw);

    // What the field hides: the value and the fish number of each bubble.
    struct Field {
        std::vector<int> values;
        std::vector<int> fish;
    };
    // The values are shuffled first, then the fish.
    static Field drawField(int bonusCount, const RandomDraw& draw);

    // The sum of the picked bubbles' values.
    static long long computeScore(const std::vector<int>& values, const std::vector<int>& picked);
    // 2 when a picked bubble holds 0, else 1.
    static int computeMultiplier(const std::vector<int>& values, const std::vector<int>& picked);
    // score x factor x bet x the spin's multiplier, in 64 bits.
    static long long prize(const std::vector<int>& values, const std::vector<int>& picked, int bet, int multiplier);

    // A burst bubble's label: its value, or "*2" for the doubling bubble.
    static std::string valueText(int value);
    // The score counter: the score, followed by "*2" once it is doubled.
    static std::string scoreText(long long score, int factor);
};

} // namespace slots_kelvo
