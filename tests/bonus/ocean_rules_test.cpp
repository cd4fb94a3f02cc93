/*
 * Checks the rules of the ocean bonus without a scene: the value tables, the shuffle, the drawn
 * field, the prize and the label texts. A field takes the table for the bonus count and shuffles
 * first the values and then the fish, using one source of draws for both. Score and factor are
 * then computed separately from the picked places, and the prize multiplies them by the bet and
 * the multiplier. Most tests script the draws so that the exact order can be compared; the last
 * one uses the engine's random source.
 */
#include "ScriptedDraws.h"

#include "bonus/ocean/OceanRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

using slots_kelvo::OceanRules;

// A random source of one value only.
slots_kelvo::RandomDraw always(int value) {
    // The value is captured by copy because the returned function is used after this call has
    // ended.
    return [value] { return value; };
}

TEST(OceanRules, each_tier_table_is_its_base_times_0_to_14) {
    const struct {
        int bonusCount;
        int base;
    } cases[] = {{3, 5}, {4, 25}, {5, 50}, {0, 5}, {2, 5}, {6, 5}};
    // Counts 3, 4 and 5 have their own base; the others tried here, 0, 2 and 6, fall back to the
    // base of 3, which is 5.
    for (const auto& c : cases) {
        const OceanRules::ValueTable& table = OceanRules::scoreTableFor(c.bonusCount);
        for (int i = 0; i < OceanRules::BUBBLES; ++i) {
            EXPECT_EQ(table[static_cast<size_t>(i)], c.base * i) << c.bonusCount << " entry " << i;
        }
    }
}

TEST(OceanRules, the_shuffle_swaps_30_times_two_places_of_the_draws_mod_15) {
    // The first swap exchanges places 14 and 1 (29 and -16 reduce to 14 and 1);
    // the other 29 swap place 0 with itself.
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    ScriptedDraws draws{29, -16};
    const slots_kelvo::RandomDraw script = draws.draw();
    int drawn = 0;
    // Only the first two draws come from the script. The counter also covers the zeros, which is
    // how the 60 draws, two for each of 30 swaps, are proved.
    OceanRules::generateRandomVector(list, [&] { return drawn++ < 2 ? script() : 0; });
    EXPECT_EQ(drawn, 60);
    EXPECT_EQ(list, (std::vector<int>{0, 14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}));

    std::vector<int> wide = list;
    // INT_MIN has no positive counterpart in an int, so the place must come from its remainder,
    // -8, and not from its absolute value. Place 8 swaps with itself, and the list must still hold
    // the same numbers.
    OceanRules::generateRandomVector(wide, always(INT_MIN));
    EXPECT_EQ(std::multiset<int>(wide.begin(), wide.end()), std::multiset<int>(list.begin(), list.end()));
}

TEST(OceanRules, the_field_shuffles_the_values_first_then_the_fish) {
    int drawn = 0;
    // Draws 0 and 1 (the values' first swap) exchange places 2 and 3; all
    // others swap a place with itself but draws 60 and 61, the fish's first.
    const OceanRules::Field field = OceanRules::drawField(4, [&] {
        const int n = drawn++;
        return n == 0 ? 2 : n == 1 ? 3 : n == 60 ? 5 : n == 61 ? 9 : 0;
    });
    EXPECT_EQ(drawn, 120);
    EXPECT_EQ(field.values, (std::vector<int>{0, 25, 75, 50, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350}));
    EXPECT_EQ(field.fish, (std::vector<int>{0, 1, 2, 3, 4, 9, 6, 7, 8, 5, 10, 11, 12, 13, 14}));
}

TEST(OceanRules, four_picks_add_their_values_and_the_zero_bubble_doubles_the_whole_score) {
    const std::vector<int> tier4(OceanRules::BOUNUS4_SCORE_TABLE.begin(), OceanRules::BOUNUS4_SCORE_TABLE.end());
    const std::vector<int> tier5(OceanRules::BOUNUS5_SCORE_TABLE.begin(), OceanRules::BOUNUS5_SCORE_TABLE.end());
    const struct {
        const char* name;
        // The rows refer to tier4 and tier5 instead of copying them, so both vectors must be
        // declared before the table and outlive it.
        const std::vector<int>& values;
        std::vector<int> picked;
        int bet;
        int multiplier;
        long long score;
        int factor;
        long long prize;
    } cases[] = {
        {"350, the doubling bubble, 300, 25", tier4, {14, 0, 12, 1}, 10, 1, 675, 2, 13500},
        {"the doubling bubble first", tier4, {0, 14, 12, 1}, 10, 1, 675, 2, 13500},
        {"no doubling bubble", tier4, {14, 13, 12, 1}, 10, 1, 1000, 1, 10000},
        {"the best of tier 5", tier5, {14, 13, 12, 0}, 1, 1, 1950, 2, 3900},
        {"the four largest of tier 5", tier5, {14, 13, 12, 11}, 1, 1, 2500, 1, 2500},
        {"boosted", tier4, {14, 0, 12, 1}, 20, 5, 675, 2, 135000},
        {"a prize past 32 bits", tier5, {14, 13, 12, 0}, 2000000000, 5, 1950, 2, 39000000000000LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The picks are places, looked up in the values. In tier 5, places 14, 13, 12 and 0 give
        // 700 + 650 + 600 + 0 = 1950, and the 0 raises the factor to 2.
        EXPECT_EQ(OceanRules::computeScore(c.values, c.picked), c.score);
        EXPECT_EQ(OceanRules::computeMultiplier(c.values, c.picked), c.factor);
        EXPECT_EQ(OceanRules::prize(c.values, c.picked, c.bet, c.multiplier), c.prize);
    }
}

TEST(OceanRules, labels_show_the_doubling_as_star_2) {
    EXPECT_EQ(OceanRules::valueText(0), "*2");
    EXPECT_EQ(OceanRules::valueText(350), "350");
    // The factor is shown even on a score of 0, when the doubling bubble is picked first, and is
    // left out when it is 1.
    EXPECT_EQ(OceanRules::scoreText(0, 2), "0*2");
    EXPECT_EQ(OceanRules::scoreText(675, 2), "675*2");
    EXPECT_EQ(OceanRules::scoreText(650, 1), "650");
}

TEST(OceanRules, over_many_fields_every_place_holds_every_value_and_every_fish) {
    const slots_kelvo::RandomDraw draw = slots_kelvo::engineRandom;
    std::vector<std::set<int>> values(OceanRules::BUBBLES);
    std::vector<std::set<int>> fish(OceanRules::BUBBLES);
    for (int field = 0; field < 2000; ++field) {
        // Tier 3 has 15 different values, 0 to 70 in steps of 5, so a set reaches 15 only when its
        // place has held each of them. This shows coverage, not that the values come up equally
        // often.
        const OceanRules::Field drawn = OceanRules::drawField(3, draw);
        for (size_t place = 0; place < values.size(); ++place) {
            values[place].insert(drawn.values[place]);
            fish[place].insert(drawn.fish[place]);
        }
    }
    for (size_t place = 0; place < values.size(); ++place) {
        EXPECT_EQ(values[place].size(), 15u) << place;
        EXPECT_EQ(fish[place].size(), 15u) << place;
    }
}

} // namespace
