/*
 * Checks the arithmetic of the collect wheel from draw to payout. A draw becomes a percent roll,
 * the roll picks one of twelve segments, and the turn angle brings that segment under the pointer.
 * The segment's coins come from the special bonus and decide in turn what the friends add. Tables
 * of cases hold the bounds, and scripted draws replace the generator.
 */
#include "ScriptedDraws.h"

#include "bonus/wheels/CollectWheelRules.h"
#include "bonus/wheels/WheelTurn.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using slots_kelvo::CollectWheelRules;
using slots_kelvo::WheelTurn;

TEST(CollectWheelRules, each_roll_bound_falls_in_the_segment_below_it) {
    const struct {
        int roll;
        int segment;
    } cases[] = {{0, 0},   {8, 0},   {9, 1},   {19, 1},  {20, 2},  {32, 2},  {33, 3},  {38, 3},  {39, 4},
                 {52, 4},  {53, 5},  {62, 5},  {63, 6},  {67, 6},  {68, 7},  {77, 7},  {78, 8},  {83, 8},
                 {84, 9},  {87, 9},  {88, 10}, {94, 10}, {95, 11}, {99, 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(CollectWheelRules::segmentOfRoll(c.roll), c.segment) << c.roll;
    }
}

// The roll is the magnitude modulo 100: -195 gives 95, segment 11, and INT_MIN gives 48, segment
// 4.
TEST(CollectWheelRules, a_draw_becomes_a_roll_by_its_absolute_remainder) {
    const struct {
        int draw;
        int segment;
    } cases[] = {{108, 0}, {-9, 1}, {-195, 11}, {INT_MIN, 4}, {INT_MAX, 4}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(CollectWheelRules::drawSegment(draws.draw()), c.segment) << c.draw;
        // One spin takes exactly one draw from the source.
        EXPECT_EQ(draws.left(), 0u);
    }
}

// A segment spans 30 degrees. The wheel makes five full turns plus the steps from target up to
// current, counted modulo 12: from 3 to 5 that is 10 steps, 1800 + 300 = 2100. Zero steps become a
// sixth full turn, 2160.
TEST(CollectWheelRules, the_turn_brings_the_target_under_the_pointer) {
    const struct {
        int current;
        int target;
        int degrees;
    } cases[] = {{3, 3, 2160}, {3, 0, 1890}, {3, 5, 2100}, {3, 2, 1830}, {0, 11, 1830}, {11, 0, 2130}};
    for (const auto& c : cases) {
        EXPECT_EQ(WheelTurn::degrees(c.current, c.target, CollectWheelRules::SEGMENTS), c.degrees)
            << c.current << " -> " << c.target;
    }
}

// Each segment has a fixed factor, and the fraction of the product is cut off, not rounded: 7 *
// 1.8 = 12.6 gives 12. INT_MAX is read as the float 2^31, so its segment with factor 1 holds
// 2,147,483,648.
TEST(CollectWheelRules, the_segment_values_are_the_truncated_float_products) {
    const struct {
        int specialBonus;
        CollectWheelRules::Values values;
    } cases[] = {
        {7, {35, 14, 10, 7, 21, 12, 70, 8, 28, 140, 24, 17}},
        {1000, {5000, 2000, 1500, 1000, 3000, 1800, 10000, 1200, 4000, 20000, 3500, 2500}},
        {0, {}},
        // Beyond 2^24 the float keeps 24 bits: 16,777,217 is read as 16,777,216.
        {16777217, {83886080, 33554432, 25165824, 16777216, 50331648, 30198988, 167772160, 20132660, 67108864,
                    335544320, 58720256, 41943040}},
        // The top level's amounts pass the 32-bit range and stay whole.
        {INT_MAX, {10737418240LL, 4294967296LL, 3221225472LL, 2147483648LL, 6442450944LL, 3865470464LL,
                   21474836480LL, 2576980480LL, 8589934592LL, 42949672960LL, 7516192768LL, 5368709120LL}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CollectWheelRules::segmentValues(c.specialBonus), c.values) << c.specialBonus;
    }
}

// One or two friends add 10 percent, three to ten 20, and eleven or more 30, cut to whole coins:
// 8999 with 11 friends gives 2699. Zero or a negative count adds nothing.
TEST(CollectWheelRules, the_friends_bonus_follows_the_friend_count_band) {
    const struct {
        long long segmentCoins;
        int friends;
        long long bonus;
    } cases[] = {{8999, 0, 0},     {8999, 1, 899},   {8999, 2, 899},   {8999, 3, 1799}, {8999, 10, 1799},
                 {8999, 11, 2699}, {8999, 500, 2699}, {9, 2, 0},       {9, 11, 2},      {1800, 3, 360},
                 {0, 11, 0},       {8999, -1, 0},     {20000, 11, 6000}};
    for (const auto& c : cases) {
        EXPECT_EQ(CollectWheelRules::friendsBonus(c.segmentCoins, c.friends), c.bonus)
            << c.segmentCoins << " with " << c.friends;
    }
}

TEST(CollectWheelRules, labels_shrink_only_above_their_level) {
    EXPECT_EQ(CollectWheelRules::labelScale(1), 1.0f);
    EXPECT_EQ(CollectWheelRules::labelScale(170), 1.0f);
    EXPECT_EQ(CollectWheelRules::labelScale(171), 0.8f);
    EXPECT_EQ(CollectWheelRules::labelScale(500), 0.8f);
}

} // namespace
