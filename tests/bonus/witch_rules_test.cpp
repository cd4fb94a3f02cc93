/*
 * Checks a climb over rows of cards: pick adds a card's worth to the Climb, moves it to the next
 * row and notes the witch, and isOver, passed and prize are read off that same object afterwards.
 * A row is five cards followed by the sum of its coins; -1 marks the line card and 0 the witch.
 */
#include "bonus/oz/WitchRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using slots_kelvo::WitchRules;

TEST(WitchRules, coins_add_the_card_the_line_card_adds_the_rows_coin_sum_the_witch_ends) {
    // Bonus value 20: 15 units, the line card, 5, 10 and 25 units; the sum of the coins last.
    const std::vector<long long> row0{300, -1, 100, 200, 500, 1100};
    const std::vector<long long> row1{0, 400, -1, 1000, 600, 2000};
    struct Case {
        const std::vector<long long>* values;
        int column;
        long long worth;
        bool witch;
    };
    const Case cases[] = {
        {&row0, 0, 300, false}, {&row0, 1, 1100, false}, {&row0, 4, 500, false},
        {&row1, 0, 0, true},    {&row1, 2, 2000, false},
    };
    for (const Case& c : cases) {
        WitchRules::Climb climb;
        WitchRules::pick(climb, *c.values, c.column);
        EXPECT_EQ(climb.pickedValue, c.worth) << c.column;
        EXPECT_EQ(climb.totalScore, c.worth);
        EXPECT_EQ(climb.witchFound, c.witch);
        EXPECT_EQ(WitchRules::isOver(climb), c.witch);
        // The row moves on even when the pick found the witch.
        EXPECT_EQ(climb.currentRow, 1);
    }
}

TEST(WitchRules, the_witch_keeps_the_rows_before_it_and_four_rows_pass) {
    WitchRules::Climb stopped;
    WitchRules::pick(stopped, {300, -1, 100, 200, 500, 1100}, 1);
    WitchRules::pick(stopped, {0, 400, -1, 1000, 600, 2000}, 0);
    EXPECT_TRUE(WitchRules::isOver(stopped));
    EXPECT_FALSE(WitchRules::passed(stopped));
    EXPECT_EQ(stopped.totalScore, 1100);
    // 1100 times 100 times 1: picking the witch takes away nothing already won.
    EXPECT_EQ(WitchRules::prize(stopped, 100, 1), 110000);

    WitchRules::Climb climbed;
    for (int row = 0; row < WitchRules::ROWS; ++row) {
        EXPECT_FALSE(WitchRules::isOver(climbed));
        WitchRules::pick(climbed, {0, 0, 0, 1000, 50, 1050}, 3);
    }
    EXPECT_TRUE(WitchRules::passed(climbed));
    EXPECT_EQ(climbed.totalScore, 4000);
}

TEST(WitchRules, a_row_that_could_not_be_drawn_scores_nothing_and_the_prize_stays_in_range) {
    EXPECT_EQ(WitchRules::worthOf({}, 0), 0);
    EXPECT_EQ(WitchRules::worthOf({5, 5}, 1), 0);
    EXPECT_EQ(WitchRules::worthOf({1, 2, 3, 4, 5, 15}, 5), 0) << "the sum is no card";
    WitchRules::Climb climb;
    // The product overflows 64 bits here and is held at LLONG_MAX; the case after it, about 6.4
    // million billion, fits and must come out exact.
    climb.totalScore = LLONG_MAX / 2;
    EXPECT_EQ(WitchRules::prize(climb, INT_MAX, 3), LLONG_MAX);
    climb.totalScore = 1500LL * INT_MAX;
    EXPECT_EQ(WitchRules::prize(climb, 1000, 2), 1500LL * INT_MAX * 2000);
}

} // namespace
