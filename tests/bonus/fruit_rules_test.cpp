/*
 * Checks the fruit game's arithmetic apart from its scene: the draw that gives the picks, the
 * twelve fruits, the wheel's angle, the score tables and the direction of the light. Scripted
 * draws feed the random steps, and their order matters because one queue serves both the picks and
 * the fruits. The wheel test runs the angle back through picksAfterSegments, so the two functions
 * must agree on where each number of picks lies.
 */
#include "ScriptedDraws.h"

#include "bonus/fruit/FruitRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using slots_kelvo::FruitRules;

// The absolute draw modulo 100 decides, so 199 acts as 99 and gives 7, -15 acts as 15 and gives 5,
// and INT_MIN acts as 48 and gives 5.
TEST(FruitRules, the_wheel_gives_4_to_7_picks_by_the_roll) {
    const struct {
        int draw;
        int picks;
    } cases[] = {{0, 4}, {14, 4}, {15, 5}, {49, 5}, {50, 6}, {84, 6}, {85, 7}, {99, 7}, {199, 7}, {-15, 5},
                 {INT_MIN, 5}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(FruitRules::testSpinWheel(draws.draw()), c.picks) << c.draw;
    }
}

TEST(FruitRules, each_basket_draws_its_own_fruit_by_the_bounds) {
    ScriptedDraws draws{0, 3, 4, 9, 10, 29, 30, 69, 70, 83, 84, 99};
    EXPECT_EQ(FruitRules::testGenerateOneRound(draws.draw()), (std::vector<int>{0, 0, 1, 1, 2, 3, 4, 7, 8, 8, 9, 9}));
    EXPECT_EQ(draws.left(), 0u);
}

TEST(FruitRules, the_picks_are_drawn_before_the_twelve_fruits) {
    // With the order reversed, the 85 would become the first fruit and the last draw, 11, would
    // give 4 picks instead of 7.
    ScriptedDraws draws{85, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const FruitRules::Round round = FruitRules::drawRound(draws.draw());
    EXPECT_EQ(round.lives, 7);
    EXPECT_EQ(round.fruits, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2}));
}

// The turn is five whole rounds, 1800 degrees, plus 45 per segment. Side 1 lies half a round after
// side 0: 4 picks stop at 3 segments (1935) or at 7 (2115).
TEST(FruitRules, the_wheel_turns_to_a_segment_of_the_drawn_picks) {
    const struct {
        int lives;
        int side;
        float degrees;
    } cases[] = {{7, 0, 1800}, {7, 1, 1980}, {4, 0, 1935}, {4, 1, 2115}, {5, 0, 1890}, {6, 1, 2025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lives << " picks, side " << c.side);
        const float turn = FruitRules::wheelTurn(c.lives, c.side);
        EXPECT_FLOAT_EQ(turn, c.degrees);
        EXPECT_EQ(FruitRules::picksAfterSegments(static_cast<int>((turn - 1800) / 45)), c.lives);
    }
}

TEST(FruitRules, the_tier_table_follows_the_bonus_count) {
    // Comparing addresses shows that the shared table itself is handed out, not a copy of it.
    EXPECT_EQ(&FruitRules::scoreTableFor(3), &FruitRules::FRUIT_SCORE_ARRAY_TIER1);
    EXPECT_EQ(&FruitRules::scoreTableFor(4), &FruitRules::FRUIT_SCORE_ARRAY_TIER2);
    EXPECT_EQ(&FruitRules::scoreTableFor(5), &FruitRules::FRUIT_SCORE_ARRAY_TIER3);
    for (int other : {0, 2, 6}) {
        EXPECT_EQ(&FruitRules::scoreTableFor(other), &FruitRules::FRUIT_SCORE_ARRAY_TIER1) << other;
    }
}

TEST(FruitRules, the_score_sums_the_opened_baskets_only) {
    const std::vector<int> allBest(12, 0);
    const std::vector<int> allWorst(12, 9);
    EXPECT_EQ(FruitRules::score(allBest, FruitRules::FRUIT_SCORE_ARRAY_TIER3, {0, 1, 2, 3, 4, 5, 6}), 7000);
    EXPECT_EQ(FruitRules::score(allWorst, FruitRules::FRUIT_SCORE_ARRAY_TIER1, {8, 9, 10, 11}), 20);
    // The opened baskets hold fruits 7, 1, 6 and 2; the eight unopened ones hold fruit 0, the
    // best, and would raise the sum if they were counted.
    const std::vector<int> mixed{1, 2, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(FruitRules::score(mixed, FruitRules::FRUIT_SCORE_ARRAY_TIER1, {3, 0, 2, 1}), 155);
}

TEST(FruitRules, the_magic_light_points_at_its_basket) {
    const engine::Vec2 from(100, 100);
    const struct {
        // Angles grow clockwise with y pointing up: straight up is -90, straight down is 90, and
        // straight left comes out as 180, not -180.
        engine::Vec2 to;
        float angle;
    } cases[] = {{{100, 300}, -90}, {{300, 100}, 0}, {{100, -50}, 90}, {{200, 200}, -45}, {{200, 0}, 45},
                 {{0, 200}, -135}, {{0, 0}, 135}, {{-100, 100}, 180}};
    for (const auto& c : cases) {
        EXPECT_NEAR(FruitRules::calculateMagicLightAngle(from, c.to), c.angle, 1e-3)
            << c.to.x << ", " << c.to.y;
    }
}

} // namespace
