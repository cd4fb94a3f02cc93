/*
 * Works out a card gamble on a Stakes value that the caller keeps and passes to each call.
 * bonusStart or doubleStart fills it; then each round drawSuit picks a card and judge changes the
 * stakes in place until it returns true. bonusPrize or netChange turns the final stakes into
 * coins.
 */
#include "bonus/vegas/CasinoRules.h"

#include "bonus/BonusPrize.h"
#include "state/SaturatingInt.h"

namespace slots_kelvo {

namespace {

constexpr int kColourFactor = 2;
constexpr int kSuitFactor = 4;

// Holds only for the four suit guesses, which follow each other in the same order as CardSuit:
// HEART is 4 - 3 = 1. The colours would give negative values, so wins handles them first.
CardSuit suitOf(CardGuess guess) {
    return static_cast<CardSuit>(static_cast<int>(guess) - static_cast<int>(CardGuess::SPADE));
}

bool isColour(CardGuess guess) {
    return guess == CardGuess::RED || guess == CardGuess::BLACK;
}

CasinoRules::Stakes startingAt(long long value) {
    CasinoRules::Stakes stakes;
    stakes.current = stakes.previous = stakes.base = value;
    return stakes;
}

} // namespace

int CasinoRules::tierMultiplier(int bonusCount) {
    static const int tiers[] = {1, 5, 10};
    return ofTier(bonusCount, tiers[0], tiers[1], tiers[2]);
}

CasinoRules::Stakes CasinoRules::bonusStart(int bonusCount) {
    return startingAt(BONUS_START * tierMultiplier(bonusCount));
}

CasinoRules::Stakes CasinoRules::doubleStart(long long stake) {
    return startingAt(stake);
}

CardSuit CasinoRules::drawSuit(const RandomDraw& draw) {
    return static_cast<CardSuit>(randomInRangeA(draw(), 0, 3));
}

bool CasinoRules::wins(CardGuess guess, CardSuit suit) {
    switch (guess) {
    case CardGuess::RED:
        return isRed(suit);
    case CardGuess::BLACK:
        return !isRed(suit);
    case CardGuess::TAKE_WIN:
        return false;
    default:
        return suitOf(guess) == suit;
    }
}

int CasinoRules::factor(CardGuess guess) {
    return isColour(guess) ? kColourFactor : kSuitFactor;
}

// The old amount is saved before it changes. From 100, a right colour gives 200 and a right suit
// then 800, with previous at 200; a wrong guess sets current to 100 again. TAKE_WIN never wins, so
// passing it here counts as a loss.
bool CasinoRules::judge(Stakes& stakes, CardGuess guess, CardSuit suit) {
    stakes.guesses += 1;
    stakes.previous = stakes.current;
    if (!wins(guess, suit)) {
        stakes.lost = true;
        stakes.current = stakes.base;
        return true;
    }
    stakes.current = saturatingProduct({stakes.current, factor(guess)});
    return stakes.guesses >= MAX_GUESSES;
}

long long CasinoRules::bonusPrize(const Stakes& stakes, int multiplier, int bet) {
    return slots_kelvo::bonusPrize(stakes.current, bet, multiplier);
}

// After a loss current holds the base again, so the lost flag decides, not the amount. A stake of
// 500 doubled twice nets 2000 - 500 = 1500.
long long CasinoRules::netChange(const Stakes& stakes, long long stake) {
    return stakes.lost ? -stake : stakes.current - stake;
}

} // namespace slots_kelvo
