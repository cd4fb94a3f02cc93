#pragma once

#include "state/SaturatingInt.h"

namespace slots_kelvo {

// The tier a spin's bonus count selects: 0 for 3 (and every count but 4
// and 5), 1 for 4, 2 for 5.
inline int bonusTier(int bonusCount) {
    return bonusCount == 5 ? 2 : bonusCount == 4 ? 1 : 0;
}

// The one of three (a table or a factor per tier) that `bonusCount` picks.
template <class T>
const T& ofTier(int bonusCount, const T& first, const T& second, const T& third) {
    const T* const tiers[] = {&first, &second, &third};
    return *tiers[bonusTier(bonusCount)];
}

// A game's coin prize: its score (in the units of its tables) times the
// current bet, the spin's multiplier and the game's tier factor, in 64
// bits; a product beyond that range stops at its end.
inline long long bonusPrize(long long score, int bet, int multiplier, int tierFactor = 1) {
    return saturatingProduct({score, bet, multiplier, tierFactor});
}

} // namespace slots_kelvo
