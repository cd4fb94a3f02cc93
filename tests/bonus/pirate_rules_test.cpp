/*
 * Checks the rules of the pirate bonus: how a draw becomes an item, how a round hides items behind
 * the picked barrels, what the prize is and how the cannon turns. A round redraws an item that has
 * already been shown, and redraws pirates during the first two hits. Treasures add to the score,
 * each pirate costs one of two lives, and the round is over when none is left.
 */
#include "ScriptedDraws.h"

#include "bonus/BonusPrize.h"
#include "bonus/pirates/PirateRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using slots_kelvo::PirateRules;

TEST(PirateRules, the_roll_picks_the_first_item_whose_bound_it_does_not_exceed) {
    // The cases sit on the edges of the bounds. Draws are reduced to 0 to 99 with the sign
    // dropped, so 100 acts as 0, -76 as 76 and INT_MIN as 48. Items 0 to 7 are treasures and 8 to
    // 11 pirates.
    const struct {
        int draw;
        int item;
    } cases[] = {{0, 0},  {6, 0},  {7, 1},   {16, 1},  {17, 2},  {37, 3},  {38, 4},  {75, 7},   {76, 8},
                 {81, 8}, {87, 9}, {93, 10}, {94, 11}, {99, 11}, {100, 0}, {-76, 8}, {INT_MIN, 5}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(PirateRules::generateRandomSpiriteNumber(draws.draw()), c.item) << c.draw;
    }
}

TEST(PirateRules, the_tier_factor_is_1_4_or_12) {
    const struct {
        int bonusCount;
        int factor;
    } cases[] = {{3, 1}, {4, 4}, {5, 12}, {0, 1}, {2, 1}, {6, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PirateRules::tierMultiplierFor(c.bonusCount), c.factor) << c.bonusCount;
    }
}

TEST(PirateRules, the_first_two_hits_are_treasures_and_nothing_shows_twice) {
    // Rolls: a pirate and treasure 0 for the first hit (the pirate redrawn),
    // treasure 0 again and then 3 for the second, then a pirate, treasure 3
    // again and pirate 8 again before pirate 11.
    ScriptedDraws draws{80, 0, 5, 30, 76, 37, 77, 99};
    PirateRules::Round round;
    const slots_kelvo::RandomDraw draw = draws.draw();
    EXPECT_EQ(round.chooseHideItem(draw), 0);
    EXPECT_EQ(round.chooseHideItem(draw), 3);
    EXPECT_EQ(round.lives, 2);
    EXPECT_EQ(round.chooseHideItem(draw), 8);
    EXPECT_EQ(round.lives, 1);
    EXPECT_FALSE(round.over());
    EXPECT_EQ(round.chooseHideItem(draw), 11);
    EXPECT_TRUE(round.over());
    EXPECT_EQ(round.pickCount, 4);
    EXPECT_EQ(round.gameScore, 75);
    // Eight rolls for four hits: each rejected roll uses up one draw.
    EXPECT_EQ(draws.left(), 0u);
}

TEST(PirateRules, treasures_50_and_25_at_tier_4_and_bet_2_pay_600) {
    ScriptedDraws draws{0, 30, 80, 90};
    PirateRules::Round round;
    const slots_kelvo::RandomDraw draw = draws.draw();
    while (!round.over()) round.chooseHideItem(draw);
    EXPECT_EQ(round.gameScore, 75);
    // 75 x bet 2 x multiplier 1 x tier factor 4 = 600.
    EXPECT_EQ(slots_kelvo::bonusPrize(round.gameScore, 2, 1, PirateRules::tierMultiplierFor(4)), 600);
}

TEST(PirateRules, all_eight_treasures_make_195_and_at_most_ten_shots) {
    // Every treasure first, each roll at its lowest, then two pirates.
    ScriptedDraws draws{0, 7, 17, 26, 38, 48, 57, 67, 76, 82};
    PirateRules::Round round;
    const slots_kelvo::RandomDraw draw = draws.draw();
    int shots = 0;
    while (!round.over()) {
        round.chooseHideItem(draw);
        ++shots;
    }
    // Only pirates end a round, so the longest one is eight treasures and two pirates. At tier 5
    // it pays 195 x 10 x 12 = 23400.
    EXPECT_EQ(shots, 10);
    EXPECT_EQ(round.gameScore, 195);
    EXPECT_EQ(slots_kelvo::bonusPrize(round.gameScore, 10, 1, PirateRules::tierMultiplierFor(5)), 23400);
}

TEST(PirateRules, the_cannon_turns_toward_the_barrel) {
    const float w = 1920;
    const struct {
        float x;
        float y;
        // Whole degrees, positive to the right of the middle and negative to the left. A low
        // barrel needs a wider turn: 650 right at height 250 gives 63, 400 right at 760 only 26.
        int degrees;
    } cases[] = {{w / 2 + 400, 760, 26}, {w / 2 - 600, 730, -37}, {w / 2, 500, 0}, {w / 2 + 650, 250, 63}};
    for (const auto& c : cases) {
        EXPECT_EQ(PirateRules::cannonAngle(c.x, c.y, w), c.degrees) << c.x - w / 2 << ", " << c.y;
    }
}

} // namespace
