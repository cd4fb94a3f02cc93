/*
 * Checks the egg game's rules without a scene: the bet gives a tier, the tier and a roll give an
 * outcome from 0 to 9, and twelve outcomes make a round. Outcomes 0 to 7 add to the score, 8 is a
 * bomb and 9 is the dinosaur that ends the opening. Scripted draws fix the exact results, and a
 * long random run checks what must hold for every round.
 */
#include "ScriptedDraws.h"

#include "bonus/jurassic/DinosaurRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

namespace {

using slots_kelvo::DinosaurRules;

TEST(DinosaurRules, the_bet_chooses_the_tier) {
    const struct {
        int bet;
        int tier;
    } cases[] = {{1, 1}, {99, 1}, {100, 2}, {499, 2}, {500, 3}, {2000000000, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(DinosaurRules::tierFor(c.bet), c.tier) << c.bet;
    }
}

TEST(DinosaurRules, each_tier_gives_the_first_outcome_whose_bound_the_roll_is_below) {
    const struct {
        int tier;
        int draw;
        int outcome;
    } cases[] = {
        {1, 0, 0},  {1, 14, 0}, {1, 15, 1}, {1, 64, 7}, {1, 65, 8}, {1, 69, 8}, {1, 70, 9}, {1, 99, 9},
        {2, 8, 0},  {2, 9, 1},  {2, 57, 7}, {2, 58, 8}, {2, 70, 9}, {3, 7, 0},  {3, 35, 5}, {3, 36, 6},
        {3, 50, 8}, {3, 69, 8}, {3, 70, 9}, {1, 100, 0}, {1, -15, 1}, {1, INT_MIN, 5},
        {0, 0, 9},  {4, 0, 9},
    };
    // A roll counts by its last two digits without the sign: 100 acts as 0 and -15 as 15. INT_MIN
    // has no positive int, yet its remainder, -48, must still land on outcome 5. Tiers 0 and 4
    // give the dinosaur even for a roll of 0.
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(DinosaurRules::testOneClick(c.tier, draws.draw()), c.outcome) << "tier " << c.tier << ", roll " << c.draw;
    }
}

TEST(DinosaurRules, the_first_two_outcomes_are_redrawn_while_the_dinosaur_and_the_third_may_be_it) {
    std::vector<int> script(52, 0);  // four extra pictures, then 24 swaps of two draws
    // 70 and 99 are dinosaurs and are thrown away before 0 is kept for the first egg; 80 is thrown
    // away before 65 gives the second its bomb. The ten 70s that follow stand, so 15 rolls fill 12
    // eggs.
    for (int roll : {70, 99, 0, 80, 65, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70}) script.push_back(roll);
    size_t next = 0;
    // Reading past the script throws, and the check of next below catches a draw too few, so the
    // number of draws is fixed as well as their order.
    const DinosaurRules::Round round = DinosaurRules::drawRound(1, [&] { return script.at(next++); });
    EXPECT_EQ(next, script.size());
    EXPECT_EQ(round.eggResults, (std::vector<int>{0, 8, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(round.eggTypes.size(), 12u);
    EXPECT_EQ(std::set<int>(round.eggTypes.begin(), round.eggTypes.end()).size(), 8u) << "every picture is used";
}

TEST(DinosaurRules, the_opened_eggs_up_to_the_dinosaur_make_the_score_and_the_bombs) {
    const struct {
        const char* name;
        std::vector<int> results;
        int opened;
        long long score;
        long long bombs;
    } cases[] = {
        {"a 10 and a 300", {0, 7, 9, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 3, 310, 0},
        {"bombs and the dinosaur only", {8, 8, 8, 9, 7, 7, 7, 7, 7, 7, 7, 7}, 4, 0, 3},
        {"all twelve", {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 0, 0}, 12, 800, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dinosaur's own egg counts as opened but adds nothing: 0, 7, 9 opens three eggs for
        // 10 + 300.
        EXPECT_EQ(DinosaurRules::eggsOpened(c.results), c.opened);
        const DinosaurRules::Found found = DinosaurRules::countOpened(c.results, c.opened);
        EXPECT_EQ(found.score, c.score);
        EXPECT_EQ(found.bombs, c.bombs);
    }
}

TEST(DinosaurRules, over_many_rounds_no_first_two_is_the_dinosaur_and_every_picture_stands) {
    bool thirdWasDinosaur = false;
    for (int round = 0; round < 3000; ++round) {
        const DinosaurRules::Round drawn = DinosaurRules::drawRound(1 + round % 3, slots_kelvo::engineRandom);
        ASSERT_NE(drawn.eggResults.at(0), 9);
        ASSERT_NE(drawn.eggResults.at(1), 9);
        thirdWasDinosaur = thirdWasDinosaur || drawn.eggResults.at(2) == 9;
        ASSERT_EQ(std::set<int>(drawn.eggTypes.begin(), drawn.eggTypes.end()).size(), 8u);
    }
    // Rolls from 70 up are the dinosaur in each tier, so 3000 rounds without one in third place
    // would mean that it is redrawn there too.
    EXPECT_TRUE(thirdWasDinosaur);
}

} // namespace
