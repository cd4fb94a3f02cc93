/*
 * Checks the payout arithmetic of the bonus games against tables of cases: a symbol count picks a
 * tier index, and a score is multiplied by bet, multiplier and tier factor, stopping at the 64-bit
 * maximum instead of wrapping.
 */
#include "bonus/BonusPrize.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(BonusTier, a_count_of_4_or_5_picks_the_second_or_third_tier_and_any_other_the_first) {
    const struct {
        int count;
        int tier;
    } cases[] = {{3, 0}, {4, 1}, {5, 2}, {0, 0}, {2, 0}, {6, 0}, {-4, 0}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(slots_kelvo::bonusTier(c.count), c.tier) << c.count;
    }
}

// The largest-bet row gives 7000 * 100000 * 5 = 3,500,000,000, past the 32-bit maximum, so a
// product formed in int would fail it.
TEST(BonusPrize, is_score_times_bet_multiplier_and_tier_in_64_bits) {
    const struct {
        const char* name;
        long long score;
        int bet;
        int multiplier;
        int tier;
        long long prize;
    } cases[] = {
        {"the boost on a score of 100 at a bet of 20", 100, 20, 5, 1, 10000},
        {"the same with a tier factor", 100, 20, 5, 10, 100000},
        {"a best fruit game at the largest bet with the boost", 7000, 100000, 5, 1, 3500000000LL},
        {"a score of nothing", 0, 100000, 5, 20, 0},
        {"a product past 64 bits stops at the end", LLONG_MAX / 2, INT_MAX, 5, 1, LLONG_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slots_kelvo::bonusPrize(c.score, c.bet, c.multiplier, c.tier), c.prize) << c.name;
    }
}

} // namespace
