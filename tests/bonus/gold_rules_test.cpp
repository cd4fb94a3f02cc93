/*
 * Covers the gold digging rules apart from the scene: which gold a draw gives, where the bread is
 * hidden, what each gold is worth and where a hole stands. Scripted draws check the single steps.
 * The last test then plays thousands of seeded games through a callback that chooses the hole, and
 * checks limits that must hold in each of them.
 */
#include "ScriptedDraws.h"

#include "bonus/grich/GoldRules.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using slots_kelvo::GoldRules;

// Both ends of the int range are covered: the absolute value of INT_MIN ends in 48 and INT_MAX in
// 47, and both fall to gold 3.
TEST(GoldRules, a_gold_follows_the_weights_of_the_absolute_draw) {
    const struct {
        int draw;
        int gold;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {44, 2}, {45, 3}, {64, 4}, {65, 5}, {79, 7}, {80, 8}, {89, 8},
                 {90, 9}, {199, 9}, {-15, 1}, {INT_MIN, 3}, {INT_MAX, 3}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(GoldRules::getRandScoreIndex(draws.draw()), c.gold) << c.draw;
    }
}

TEST(GoldRules, a_round_holds_the_bread_until_it_is_found) {
    // The first round takes six draws: five golds, then -7 for the bread, whose absolute value
    // modulo 5 puts -1 over hole 2. The second round takes five, as a found bread is not drawn for
    // again.
    ScriptedDraws draws{0, 15, 30, 45, 55, -7, 0, 15, 30, 45, 55};
    EXPECT_EQ(GoldRules::generateScore(false, draws.draw()), (std::vector<int>{0, 1, -1, 3, 4}));
    EXPECT_EQ(GoldRules::generateScore(true, draws.draw()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(draws.left(), 0u);
}

TEST(GoldRules, the_gold_values_carry_the_tier_and_are_made_anew_each_game) {
    // The calls go from the highest tier down, so a factor left over from an earlier call would
    // show. Gold 9 is 1000, 500 and 100 for counts of 5, 4 and 3; a count of 6 gets the plain
    // value.
    EXPECT_EQ(GoldRules::holeScores(5)[0], 50);
    EXPECT_EQ(GoldRules::holeScores(5)[9], 1000);
    EXPECT_EQ(GoldRules::holeScores(4)[9], 500);
    EXPECT_EQ(GoldRules::holeScores(3)[9], 100);
    EXPECT_EQ(GoldRules::holeScores(6)[0], 5);
}

TEST(GoldRules, a_hole_stands_at_one_of_its_three_places_shrunk_to_the_screen) {
    const struct {
        int hole;
        int draw;
        bool tablet;
        engine::Vec2 place;
    } cases[] = {{0, 0, false, {307, 183}}, {0, 5, false, {442, 213}}, {4, -1, false, {1466 * 0.5f, 355}},
                 {2, 1, true, {1088 * 0.5f, 349}}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        const float scale = c.hole == 0 ? 1.0f : 0.5f;
        EXPECT_EQ(GoldRules::holePlace(c.hole, c.tablet, scale, draws.draw()), c.place) << c.hole;
    }
}

TEST(GoldRules, a_game_digs_the_bread_at_most_once_and_scores_at_least_three_golds) {
    engine::useSeededRandom(9);
    int breadGames = 0;
    for (int game = 0; game < 3000; ++game) {
        int digs = 0;
        const GoldRules::Outcome outcome = GoldRules::play(3, slots_kelvo::engineRandom, [&digs](const std::vector<int>&) {
            ++digs;
            return 0;
        });
        // Four digs, or seven once the bread adds three. Four golds at the lowest value of 5 make
        // the minimum of 20; a game with the bread still digs six golds.
        EXPECT_TRUE(digs == 4 || digs == 7) << digs;
        EXPECT_EQ(outcome.breadDug, digs == 7);
        EXPECT_GE(outcome.score, 20);
        breadGames += outcome.breadDug ? 1 : 0;
    }
    // The random source is shared by the whole program, so the seed must not stay in force for
    // later tests.
    engine::useSystemRandom();
    EXPECT_GT(breadGames, 0);
}

} // namespace
