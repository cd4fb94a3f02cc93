/*
 * Checks the rules of the card guessing game on plain values, without a scene. A start function
 * builds the stakes from a bonus count or from a double-win amount, and each judged guess changes
 * them in place. The payout is then computed from the final stakes: a product of value, multiplier
 * and bet for the bonus game, or a signed change against the stake for the double win. Further
 * tests cover the draw of a suit and amounts that leave the 64-bit range.
 */
#include "bonus/vegas/CasinoRules.h"

#include "ScriptedDraws.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using slots_kelvo::CardGuess;
using slots_kelvo::CardSuit;
using slots_kelvo::CasinoRules;

// A right colour pays 2 times and a right suit 4 times the current amount. A wrong guess returns
// to the base, which is also 100 here. TAKE_WIN matches no suit, so judging it counts as a loss.
TEST(CasinoRules, every_guess_is_judged_by_colour_or_suit_with_its_factor) {
    struct Case {
        CardGuess guess;
        CardSuit suit;
        bool right;
        long long after;
    };
    const Case cases[] = {
        {CardGuess::RED, CardSuit::DIAMOND, true, 200},    {CardGuess::RED, CardSuit::HEART, true, 200},
        {CardGuess::RED, CardSuit::SPADE, false, 100},     {CardGuess::BLACK, CardSuit::DIAMOND, false, 100},
        {CardGuess::BLACK, CardSuit::CLUB, true, 200},     {CardGuess::BLACK, CardSuit::SPADE, true, 200},
        {CardGuess::HEART, CardSuit::HEART, true, 400},    {CardGuess::HEART, CardSuit::DIAMOND, false, 100},
        {CardGuess::SPADE, CardSuit::SPADE, true, 400},    {CardGuess::SPADE, CardSuit::CLUB, false, 100},
        {CardGuess::CLUB, CardSuit::CLUB, true, 400},      {CardGuess::DIAMOND, CardSuit::DIAMOND, true, 400},
        {CardGuess::DIAMOND, CardSuit::HEART, false, 100}, {CardGuess::TAKE_WIN, CardSuit::HEART, false, 100},
    };
    for (const Case& c : cases) {
        CasinoRules::Stakes stakes = CasinoRules::bonusStart(3);
        stakes.current = 100;
        const bool over = CasinoRules::judge(stakes, c.guess, c.suit);
        EXPECT_EQ(CasinoRules::wins(c.guess, c.suit), c.right) << static_cast<int>(c.guess);
        EXPECT_EQ(stakes.current, c.after) << static_cast<int>(c.guess) << " on " << static_cast<int>(c.suit);
        EXPECT_EQ(stakes.lost, !c.right);
        EXPECT_EQ(over, !c.right) << "one right guess of five leaves the game on";
        // The amount before the guess is kept whether the guess was right or wrong.
        EXPECT_EQ(stakes.previous, 100);
    }
}

// The base of 500 differs from the 2000 reached, so the fallback shows which of the two is used.
// The prize is then 500 * 3 * 200 = 300,000.
TEST(CasinoRules, a_wrong_guess_falls_back_to_the_base_not_the_last_amount) {
    CasinoRules::Stakes stakes = CasinoRules::bonusStart(4);
    EXPECT_EQ(stakes.current, 500);
    EXPECT_FALSE(CasinoRules::judge(stakes, CardGuess::HEART, CardSuit::HEART));
    EXPECT_EQ(stakes.current, 2000);
    EXPECT_TRUE(CasinoRules::judge(stakes, CardGuess::RED, CardSuit::CLUB));
    EXPECT_EQ(stakes.current, 500);
    EXPECT_EQ(stakes.previous, 2000);
    EXPECT_FALSE(CasinoRules::mayGuess(stakes));
    EXPECT_EQ(CasinoRules::bonusPrize(stakes, 3, 200), 500LL * 3 * 200);
}

TEST(CasinoRules, five_right_suits_multiply_the_start_by_1024_and_end_the_guessing) {
    CasinoRules::Stakes stakes = CasinoRules::bonusStart(5);
    for (int guess = 1; guess <= 5; ++guess) {
        ASSERT_TRUE(CasinoRules::mayGuess(stakes));
        // The return value says that the guessing is over: after a loss, or as here with the fifth
        // right guess.
        EXPECT_EQ(CasinoRules::judge(stakes, CardGuess::CLUB, CardSuit::CLUB), guess == 5);
    }
    EXPECT_EQ(stakes.current, 1000 * 1024);
    EXPECT_FALSE(stakes.lost);
    EXPECT_FALSE(CasinoRules::mayGuess(stakes));
}

// Counts other than 4 and 5 fall to the multiplier 1, below and above them alike.
TEST(CasinoRules, the_tier_multiplier_follows_the_bonus_count) {
    const std::pair<int, int> tiers[] = {{3, 1}, {4, 5}, {5, 10}, {2, 1}, {6, 1}, {0, 1}};
    for (const auto& [count, multiplier] : tiers) {
        EXPECT_EQ(CasinoRules::tierMultiplier(count), multiplier) << count;
        const CasinoRules::Stakes start = CasinoRules::bonusStart(count);
        EXPECT_EQ(start.base, 100 * multiplier);
        EXPECT_EQ(start.previous, 100 * multiplier);
    }
}

// The amount runs 300, 600, 2400, so the change is 0, then 300, then 2400 - 300 = 2100. After the
// loss the result is -300, since the player put in no more than the stake.
TEST(CasinoRules, the_double_win_change_is_minus_the_stake_after_a_loss_else_the_gain) {
    CasinoRules::Stakes taken = CasinoRules::doubleStart(300);
    EXPECT_EQ(CasinoRules::netChange(taken, 300), 0) << "taken back before any guess";
    CasinoRules::judge(taken, CardGuess::RED, CardSuit::HEART);
    EXPECT_EQ(CasinoRules::netChange(taken, 300), 300);
    CasinoRules::judge(taken, CardGuess::SPADE, CardSuit::SPADE);
    EXPECT_EQ(CasinoRules::netChange(taken, 300), 2100);
    CasinoRules::judge(taken, CardGuess::SPADE, CardSuit::HEART);
    EXPECT_EQ(CasinoRules::netChange(taken, 300), -300) << "the stake, not the amount reached, is lost";
}

TEST(CasinoRules, amounts_past_the_64_bit_range_stop_at_its_end) {
    // A third of the maximum still fits, but four times it does not, so a right suit has to stop
    // at the limit.
    CasinoRules::Stakes stakes = CasinoRules::doubleStart(LLONG_MAX / 3);
    CasinoRules::judge(stakes, CardGuess::HEART, CardSuit::HEART);
    EXPECT_EQ(stakes.current, LLONG_MAX);
    EXPECT_EQ(CasinoRules::bonusPrize(CasinoRules::bonusStart(5), 1000, INT_MAX), 1000LL * 1000 * INT_MAX);
    // 2^40 times two factors near 2^31 is about 2^102, far past the range; the prize before it,
    // 1000 * 1000 * INT_MAX, still fits and must stay exact.
    stakes.current = 1LL << 40;
    EXPECT_EQ(CasinoRules::bonusPrize(stakes, INT_MAX, INT_MAX), LLONG_MAX);
}

// The sign is dropped before the remainder: -6 becomes 6 % 4 = 2, a club. INT_MIN has no positive
// int, yet its magnitude 2^31 is divisible by 4 and gives a spade.
TEST(CasinoRules, a_suit_is_the_draw_reduced_to_0_to_3_keeping_its_magnitude) {
    const ScriptedDraws draws{0, 1, 2, 3, 4, 7, -1, -6, INT_MIN};
    const CardSuit expected[] = {CardSuit::SPADE,   CardSuit::HEART,  CardSuit::CLUB,
                                 CardSuit::DIAMOND, CardSuit::SPADE,  CardSuit::DIAMOND,
                                 CardSuit::HEART,   CardSuit::CLUB,   CardSuit::SPADE};
    const slots_kelvo::RandomDraw draw = draws.draw();
    for (CardSuit suit : expected) EXPECT_EQ(CasinoRules::drawSuit(draw), suit);
}

} // namespace
