#pragma once

#include "bonus/BonusRandom.h"

namespace slots_kelvo {

// The suit drawn for a guess; hearts and diamonds are red.
enum class CardSuit { SPADE = 0, HEART = 1, CLUB = 2, DIAMOND = 3 };

// What a guess button asks for; TAKE_WIN ends the game with no card.
enum class CardGuess { RED = 1, BLACK = 2, SPADE = 3, HEART = 4, CLUB = 5, DIAMOND = 6, TAKE_WIN = 7 };

// The card gamble's draw and judging, apart from its scene: one suit drawn
// per guess, a right colour doubles the amount at stake, a right suit
// quadruples it, a wrong guess falls back to the base and ends the game;
// at most five guesses. Amounts are 64-bit and stop at the range's end.
struct CasinoRules {
    static constexpr int MAX_GUESSES = 5;
    // The bonus game's start value before its tier multiplier.
    static constexpr long long BONUS_START = 100;

    // The amounts of one game.
    struct Stakes {
        long long current = 0;
        long long previous = 0;
        long long base = 0;
        // Guesses judged so far.
        int guesses = 0;
        bool lost = false;
    };

    // 1, 5, 10 for 3, 4, 5 bonus symbols; 1 for any other count.
    static int tierMultiplier(int bonusCount);
    // The bonus game's start: 100 x the tier multiplier.
    static Stakes bonusStart(int bonusCount);
    // The double-win game's start: the stake.
    static Stakes doubleStart(long long stake);

    // One suit, each with chance one in four.
    static CardSuit drawSuit(const RandomDraw& draw);
    static bool isRed(CardSuit suit) { return suit == CardSuit::HEART || suit == CardSuit::DIAMOND; }
    // Whether `guess` wins on `suit`; TAKE_WIN never does.
    static bool wins(CardGuess guess, CardSuit suit);
    // 2 for a colour, 4 for a suit.
    static int factor(CardGuess guess);

    // Judges `guess` on `suit`: right multiplies the amount, wrong sets it
    // back to the base and marks the game lost. True when the game is over
    // (lost, or the fifth guess judged).
    static bool judge(Stakes& stakes, CardGuess guess, CardSuit suit);
    // Whether the player may guess again.
    static bool mayGuess(const Stakes& stakes) { return !stakes.lost && stakes.guesses < MAX_GUESSES; }

    // The bonus game's prize: the final amount x multiplier x bet.
    static long long bonusPrize(const Stakes& stakes, int multiplier, int bet);
    // The double-win game's change of coins: minus the stake after a loss,
    // else what was taken minus the stake.
    static long long netChange(const Stakes& stakes, long long stake);
};

} // namespace slots_kelvo
