/*
 * Reduces raw signed draws to ranges, shuffles with them and picks an index from cumulative
 * bounds. The range and bound functions take the drawn number as an argument, so the same number
 * gives the same answer.
 */
#include "bonus/BonusRandom.h"

#include "engine/base/Random.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

// lo + |r mod span| in 64 bits; lo for a span that holds no value.
int reduce(int r, long long lo, long long span) {
    if (span <= 0) {
        return static_cast<int>(lo);
    }
    // Worked case: r = -7, lo = 2, hi = 5. Form A has span 4, remainder -3 and gives 5; form B has
    // span 5, remainder -2 and gives 4.
    const long long remainder = static_cast<long long>(r) % span;
    return static_cast<int>(lo + (remainder < 0 ? -remainder : remainder));
}

} // namespace

int engineRandom() {
    return static_cast<int>(engine::nextRandom());
}

int randomInRangeA(int r, int lo, int hi) {
    return reduce(r, lo, static_cast<long long>(hi) - lo + 1);
}

int randomInRangeB(int r, int lo, int hi) {
    return reduce(r, lo, hi);
}

void shuffleWith(std::vector<int>& values, const RandomDraw& draw) {
    DrawBits bits(draw);
    std::shuffle(values.begin(), values.end(), bits);
}

int firstBoundAbove(int roll, const std::vector<int>& bounds) {
    const auto found = std::find_if(bounds.begin(), bounds.end(), [roll](int bound) { return roll < bound; });
    return static_cast<int>(found - bounds.begin());
}

// Differs from firstBoundAbove on equality: a roll of 10 against {10, 30} gives 0 here and 1
// there.
int firstBoundReached(int roll, const std::vector<int>& bounds) {
    const auto found = std::find_if(bounds.begin(), bounds.end(), [roll](int bound) { return roll <= bound; });
    return static_cast<int>(found - bounds.begin());
}

} // namespace slots_kelvo
