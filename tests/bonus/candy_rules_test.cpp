/*
 * Checks the candy game's rules without a scene: how a draw becomes a candy, how the five rounds
 * of four pots are filled, and how a sequence of picks is scored. Exact cases feed scripted draws
 * or hand-made rounds; the count of enough entries is checked over 200 seeds of the engine's
 * generator, which is switched back afterwards.
 */
#include "ScriptedDraws.h"

#include "bonus/candy/CandyRules.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using slots_kelvo::CandyRules;

// Each pair of draws holds the first and last roll of one candy, so a bound moved by one fails a
// row.
TEST(CandyRules, a_candy_follows_the_roll_ranges) {
    const struct {
        int draw;
        int candy;
    } cases[] = {{0, 0}, {8, 0}, {9, 1}, {17, 1}, {18, 2}, {30, 2}, {31, 3}, {42, 3}, {43, 4},
                 {56, 4}, {57, 5}, {70, 5}, {71, 6}, {82, 6}, {83, 7}, {92, 7}, {93, 8}, {99, 8}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(CandyRules::generateRandomSpiriteNumber(draws.draw()), c.candy) << c.draw;
    }
}

TEST(CandyRules, the_third_fourth_and_fifth_rounds_hold_one_two_and_three_enough_entries) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::useSeededRandom(seed);
        const std::vector<std::vector<int>> rounds = CandyRules::initRound(slots_kelvo::engineRandom);
        ASSERT_EQ(rounds.size(), 5u);
        const int expected[] = {0, 0, 1, 2, 3};
        for (size_t round = 0; round < rounds.size(); ++round) {
            ASSERT_EQ(rounds[round].size(), 4u);
            EXPECT_EQ(std::count(rounds[round].begin(), rounds[round].end(), CandyRules::ENOUGH), expected[round])
                << "seed " << seed << ", round " << round;
        }
    }
    engine::useSystemRandom();
}

TEST(CandyRules, the_first_two_rounds_keep_their_pots_in_draw_order) {
    // The first eight draws fall into the ranges of candies 0 to 7 in turn, so a shuffle of either
    // opening round would show as a changed order.
    ScriptedDraws draws{0, 9, 18, 31, 43, 57, 71, 83, 93, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<std::vector<int>> rounds = CandyRules::initRound(draws.draw());
    EXPECT_EQ(rounds[0], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(rounds[1], (std::vector<int>{4, 5, 6, 7}));
}

TEST(CandyRules, the_score_sums_candies_until_the_first_enough_entry) {
    // Candy 8 is worth 5, candy 1 is worth 50, candy 0 is worth 100, and 9 is the enough entry.
    // The first pots give 5 + 5 and stop in the third round.
    const std::vector<std::vector<int>> rounds{{8, 1, 1, 1}, {8, 1, 1, 1}, {9, 0, 0, 0}, {0, 9, 9, 0}, {0, 9, 9, 9}};
    const auto firstPot = [](int) { return 0; };
    const auto secondPot = [](int) { return 1; };
    EXPECT_EQ(CandyRules::playRounds(rounds, 1, firstPot), 10) << "the smallest game: two of the least candy";
    EXPECT_EQ(CandyRules::playRounds(rounds, 20, firstPot), 200);
    EXPECT_EQ(CandyRules::playRounds(rounds, 1, secondPot), 50 + 50 + 100);
    // Takes pot 1 three times, then pot 3 and pot 0, which avoids the enough entries: 400 * 5 =
    // 2000.
    EXPECT_EQ(CandyRules::playRounds(rounds, 5, [](int round) { return round == 4 ? 0 : round == 3 ? 3 : 1; }),
              (50 + 50 + 100 + 100 + 100) * 5);
}

TEST(CandyRules, the_tier_multiplier_is_1_5_or_20) {
    const struct {
        int count;
        int multiplier;
    } cases[] = {{3, 1}, {4, 5}, {5, 20}, {0, 1}, {2, 1}, {6, 1}};
    for (const auto& c : cases) EXPECT_EQ(CandyRules::tierMultiplierFor(c.count), c.multiplier) << c.count;
}

} // namespace
