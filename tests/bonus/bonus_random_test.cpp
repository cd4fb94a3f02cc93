/*
 * Checks the random helpers the bonus games share: two ways to reduce a signed draw into a range,
 * a shuffle, and two lookups of a roll in a list of bounds. The range and lookup cases are plain
 * tables, while the coverage and shuffle tests run on the engine's generator with a fixed seed.
 * That generator is global state, so both of them switch it back to the system source when done.
 */
#include "bonus/BonusRandom.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

namespace {

using slots_kelvo::randomInRangeA;
using slots_kelvo::randomInRangeB;

// One draw with the result expected from each form. Both take the magnitude first; form A then
// reduces by the number of values, hi - lo + 1, and form B by hi alone. For 7 in 3..5 that is 3 +
// 7 % 3 = 4 against 3 + 7 % 5 = 5.
struct RangeCase {
    int r;
    int lo;
    int hi;
    int formA;
    int formB;
};

TEST(BonusRandom, both_forms_reduce_a_signed_draw_into_their_range_without_overflow) {
    const RangeCase cases[] = {
        // A percent roll: form A over (0, 99), form B over (0, 100).
        {0, 0, 99, 0, 0},
        {99, 0, 99, 99, 0},
        {100, 0, 99, 0, 100 % 99},
        {-1, 0, 99, 1, 1},
        {-250, 0, 99, 50, 52},
        {INT_MIN, 0, 99, 48, static_cast<int>(2147483648LL % 99)},
        {INT_MAX, 0, 99, 47, 2147483647 % 99},
        {INT_MIN, 0, 1, 0, 0},
        {7, 3, 5, 3 + 7 % 3, 3 + 7 % 5},
        // A range of no values gives its low end.
        {12345, 5, 4, 5, 5 + 12345 % 4},
        {12345, 5, 0, 5, 5},
        // The widest range stays inside int.
        {INT_MIN, INT_MIN, INT_MAX, 0, INT_MIN + 1},
        {-5, INT_MIN, INT_MAX, INT_MIN + 5, INT_MIN + 5},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "r " << c.r << " in " << c.lo << ".." << c.hi);
        EXPECT_EQ(randomInRangeA(c.r, c.lo, c.hi), c.formA);
        EXPECT_EQ(randomInRangeB(c.r, c.lo, c.hi), c.formB);
    }
}

TEST(BonusRandom, a_percent_roll_covers_its_range_and_nothing_else) {
    engine::useSeededRandom(3);
    // Slot 100 exists so that a result one past the range is counted and seen, not written outside
    // the vector.
    std::vector<int> seen(101, 0);
    for (int i = 0; i < 20000; ++i) {
        const int r = slots_kelvo::engineRandom();
        ++seen[static_cast<size_t>(randomInRangeA(r, 0, 99))];
        ++seen[static_cast<size_t>(randomInRangeB(r, 0, 100))];
    }
    engine::useSystemRandom();
    EXPECT_EQ(seen[100], 0);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end() - 1, [](int n) { return n > 0; }));
}

TEST(BonusRandom, the_shuffle_is_a_permutation_that_one_seed_repeats) {
    const auto shuffled = [](uint64_t seed) {
        engine::useSeededRandom(seed);
        std::vector<int> values(10);
        std::iota(values.begin(), values.end(), 1);
        slots_kelvo::shuffleWith(values, slots_kelvo::engineRandom);
        engine::useSystemRandom();
        return values;
    };
    const std::vector<int> first = shuffled(11);
    EXPECT_EQ(shuffled(11), first);
    EXPECT_NE(shuffled(12), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// A roll equal to a bound tells the two lookups apart: 15 is not below 15, so the first gives
// index 1, but it is at most 15, so the second gives 0. A roll past the last bound gives 3, the
// number of bounds.
TEST(BonusRandom, a_roll_takes_the_first_bound_that_holds_below_or_at_most) {
    const std::vector<int> bounds{15, 50, 85};
    const struct {
        int roll;
        int below;
        int atMost;
    } cases[] = {{0, 0, 0}, {14, 0, 0}, {15, 1, 0}, {50, 2, 1}, {85, 3, 2}, {86, 3, 3}, {99, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(slots_kelvo::firstBoundAbove(c.roll, bounds), c.below) << c.roll;
        EXPECT_EQ(slots_kelvo::firstBoundReached(c.roll, bounds), c.atMost) << c.roll;
    }
}

} // namespace
