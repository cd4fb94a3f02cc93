/*
 * Checks the spell wheel's arithmetic with tables of worked cases, along the path a spin takes: a
 * raw draw becomes a roll, the roll a segment, and the segment with the bonus count and multiplier
 * a prize, whose first kind is the one shown. WheelTurn's table covers how far the wheel turns to
 * get there. The tests share no state, so each row stands by itself.
 */
#include "ScriptedDraws.h"

#include "bonus/wheels/SpellWheelRules.h"
#include "bonus/wheels/WheelTurn.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using slots_kelvo::SpellWheelRules;
using slots_kelvo::WheelTurn;
using Spells = SpellWheelRules::Spells;
using Kind = SpellWheelRules::Kind;

TEST(SpellWheelRules, each_roll_bound_falls_in_the_segment_below_it) {
    const struct {
        int roll;
        int segment;
    } cases[] = {{0, 0},  {17, 0}, {18, 1}, {35, 1}, {36, 2}, {40, 2}, {41, 3}, {55, 3},
                 {56, 4}, {68, 4}, {69, 5}, {78, 5}, {79, 6}, {87, 6}, {88, 7}, {99, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpellWheelRules::segmentOfRoll(c.roll), c.segment) << c.roll;
    }
}

// INT_MIN leaves a remainder of -48 and so lands on roll 48, in segment 3. The remainder has to
// come before the absolute value, since the absolute value of INT_MIN does not fit an int.
TEST(SpellWheelRules, a_draw_becomes_a_roll_by_its_absolute_remainder) {
    const struct {
        int draw;
        int segment;
    } cases[] = {{117, 0}, {-18, 1}, {-140, 2}, {INT_MIN, 3}, {INT_MAX, 3}, {-99, 7}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(SpellWheelRules::drawSegment(draws.draw()), c.segment) << c.draw;
        EXPECT_EQ(draws.left(), 0u);
    }
}

TEST(SpellWheelRules, the_turn_brings_the_target_under_the_pointer) {
    // The degrees are five full turns, 1800, and 45 for each step: from 2 to 0 is two steps, 1890.
    // Staying on the same segment counts as eight steps, 2160, and not as none.
    const struct {
        int current;
        int target;
        int steps;
        int degrees;
    } cases[] = {{2, 0, 2, 1890}, {2, 2, 8, 2160}, {2, 1, 1, 1845}, {2, 3, 7, 2115},
                 {0, 7, 1, 1845}, {7, 0, 7, 2115}, {5, 5, 8, 2160}, {0, 0, 8, 2160}};
    for (const auto& c : cases) {
        EXPECT_EQ(WheelTurn::steps(c.current, c.target, SpellWheelRules::SEGMENTS), c.steps)
            << c.current << " -> " << c.target;
        EXPECT_EQ(WheelTurn::degrees(c.current, c.target, SpellWheelRules::SEGMENTS), c.degrees)
            << c.current << " -> " << c.target;
    }
}

TEST(SpellWheelRules, the_tier_factor_follows_the_bonus_count) {
    const struct {
        int bonusCount;
        int factor;
    } cases[] = {{3, 1}, {4, 2}, {5, 4}, {0, 1}, {2, 1}, {6, 1}, {-4, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpellWheelRules::tierFactor(c.bonusCount), c.factor) << c.bonusCount;
    }
}

TEST(SpellWheelRules, a_prize_is_the_segment_times_tier_and_multiplier) {
    // In the first row segment 4 is worth 2 wilds, times 4 for five bonus symbols, times 5, which
    // makes 40.
    const struct {
        int segment;
        int bonusCount;
        int multiplier;
        Spells spells;
    } cases[] = {
        {4, 5, 5, {0, 40, 0}}, {0, 3, 1, {1, 0, 0}}, {2, 4, 3, {0, 0, 12}}, {5, 5, 2, {16, 0, 0}},
        {6, 7, 1, {0, 0, 1}},  {1, 4, 1, {0, 2, 0}}, {7, 3, 10, {0, 10, 0}}, {3, 5, 1, {4, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpellWheelRules::prize(c.segment, c.bonusCount, c.multiplier), c.spells) << c.segment;
    }
    // A multiplier the 32-bit counts could not hold stays whole in 64 bits.
    EXPECT_EQ(SpellWheelRules::prize(5, 5, INT_MAX).bombs, 8LL * INT_MAX);
}

TEST(SpellWheelRules, the_shown_prize_is_the_first_kind_it_holds) {
    // Bombs come before wilds and wilds before boosts, and a count below one is passed over: -1
    // bombs and 4 boosts show 4 boosts.
    const struct {
        Spells spells;
        Kind kind;
        long long count;
    } cases[] = {{{3, 0, 0}, Kind::BOMB, 3},     {{0, 40, 0}, Kind::WILD, 40}, {{0, 0, 2}, Kind::BOOST5, 2},
                 {{1, 5, 7}, Kind::BOMB, 1},     {{0, 5, 7}, Kind::WILD, 5},   {{0, 0, 0}, Kind::NONE, 0},
                 {{-1, 0, 4}, Kind::BOOST5, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpellWheelRules::shownKind(c.spells), c.kind);
        EXPECT_EQ(SpellWheelRules::shownCount(c.spells), c.count);
    }
}

} // namespace
