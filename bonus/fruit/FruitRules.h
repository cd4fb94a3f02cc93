#pragma once

#include "bonus/BonusRandom.h"
#include "engine/math/Vec2.h"

#include <array>
#include <vector>

namespace slots_kelvo {

// The fruit-basket game's draws and prize, apart from its scene: the wheel
// gives 4 to 7 picks, twelve baskets each hide one of ten fruits drawn on
// its own, and the score is the sum of the opened fruits' values.
struct FruitRules {
    static constexpr int BASKETS = 12;
    static constexpr int FRUITS = 10;
    static constexpr int MIN_PICKS = 4;
    static constexpr int MAX_PICKS = 7;
    using ScoreTable = std::array<int, FRUITS>;

    // The value of fruit 0 .. 9 at each tier.
    static const ScoreTable FRUIT_SCORE_ARRAY_TIER1;
    static const ScoreTable FRUIT_SCORE_ARRAY_TIER2;
    static const ScoreTable FRUIT_SCORE_ARRAY_TIER3;
    // The table a spin's bonus count selects.
    static const ScoreTable& scoreTableFor(int bonusCount);

    // The wheel's outcome, the number of picks: 4, 5, 6 or 7 for 15, 35, 35 and 15 %.
    static int testSpinWheel(const RandomDraw& draw);
    // The fruit in each of the twelve baskets, drawn independently.
    static std::vector<int> testGenerateOneRound(const RandomDraw& draw);

    // Everything drawn on entering: the picks, then the fruits.
    struct Round {
        int lives = MIN_PICKS;
        std::vector<int> fruits;
    };
    static Round drawRound(const RandomDraw& draw);

    // The wheel's clockwise turn, in degrees, that stops on a segment of
    // `lives` picks; `side` 0 or 1 chooses one of the two such segments.
    static float wheelTurn(int lives, int side);
    // The picks the segment under the arrow shows after a turn of 45 x `k` degrees.
    static int picksAfterSegments(int k);

    // The opened baskets' score in the table's units.
    static long long score(const std::vector<int>& fruits, const ScoreTable& table, const std::vector<int>& opened);

    // The magic light's rotation, in degrees (clockwise, the light pointing
    // along +x at 0), that points it from `from` to `to`.
    static float calculateMagicLightAngle(const engine::Vec2& from, const engine::Vec2& to);
};

} // namespace slots_kelvo
