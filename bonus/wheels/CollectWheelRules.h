#pragma once

#include "bonus/BonusRandom.h"

#include <array>

namespace slots_kelvo {

// The lobby's collect wheel's draws and prizes, apart from its scene:
// twelve segments worth the level's collect coins times a fixed
// multiplier, and a bonus for the player's social friends on top.
struct CollectWheelRules {
    static constexpr int SEGMENTS = 12;
    // The segment under the pointer before the first turn.
    static constexpr int START_SEGMENT = 3;
    // Above this level the segment labels are shrunk to fit their amounts.
    static constexpr int LABEL_SHRINK_LEVEL = 170;
    static constexpr float SHRUNK_LABEL_SCALE = 0.8f;

    using Values = std::array<long long, SEGMENTS>;

    // Each segment's multiplier of the level's collect coins (32-bit floats).
    static const std::array<float, SEGMENTS> gSegmentMultipliers;

    // The segment a roll 0..99 lands on; rolls past the last bound go to
    // the last segment.
    static int segmentOfRoll(int roll);
    // One draw reduced to a roll 0..99, then its segment.
    static int drawSegment(const RandomDraw& draw);

    // Every segment's coins for the level's collect coins: the
    // single-precision product, truncated toward zero.
    static Values segmentValues(int specialBonus);
    // The share of a segment the friends add: 0, 10, 20 or 30 % for no
    // friends, 1-2, 3-10, 11 or more.
    static float friendsRate(int friendCount);
    // The friends' coins on top of `segmentCoins`: the single-precision
    // product with the rate, truncated toward zero.
    static long long friendsBonus(long long segmentCoins, int friendCount);
    // The scale of the segment labels for the player's level.
    static float labelScale(int xpLevel);
};

} // namespace slots_kelvo
