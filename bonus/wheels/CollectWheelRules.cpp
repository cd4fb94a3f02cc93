/*
 * Computes the collect wheel's outcome without keeping any state. A random draw becomes a roll and
 * the roll a segment, whose index also picks the multiplier in gSegmentMultipliers and the amount
 * in segmentValues. The friends' bonus is then worked out from that segment's coins, and both
 * amounts go through the same truncation.
 */
#include "bonus/wheels/CollectWheelRules.h"

#include <cmath>
#include <limits>
#include <vector>

namespace slots_kelvo {

namespace {

// Upper bounds (inclusive) of the rolls of segments 0 .. 10.
const std::vector<int> kRollBounds = {8, 19, 32, 38, 52, 62, 67, 77, 83, 87, 94};
constexpr int kRollRange = 100;

// The friend counts from which each rate holds, the highest last.
struct FriendsBand {
    int fromFriends;
    float rate;
};
const FriendsBand kFriendsBands[] = {{1, 0.1f}, {3, 0.2f}, {11, 0.3f}};

// A float product as whole coins, truncated toward zero; one beyond the
// 64-bit range stops at its end.
long long truncatedCoins(float product) {
    // The largest 64-bit value has no exact float and rounds up to 2^63, so the test below must be
    // >=: casting 2^63 itself would already overflow.
    constexpr float kLimit = static_cast<float>(std::numeric_limits<long long>::max());
    if (std::isnan(product)) {
        return 0;
    }
    if (product >= kLimit) {
        return std::numeric_limits<long long>::max();
    }
    if (product <= -kLimit) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(product);
}

} // namespace

const std::array<float, CollectWheelRules::SEGMENTS> CollectWheelRules::gSegmentMultipliers = {
    5.0f, 2.0f, 1.5f, 1.0f, 3.0f, 1.8f, 10.0f, 1.2f, 4.0f, 20.0f, 3.5f, 2.5f};

// The bounds are inclusive: roll 8 gives segment 0, roll 9 segment 1, and rolls 95 to 99 segment
// 11.
int CollectWheelRules::segmentOfRoll(int roll) { return firstBoundReached(roll, kRollBounds); }

int CollectWheelRules::drawSegment(const RandomDraw& draw) {
    return segmentOfRoll(randomInRangeB(draw(), 0, kRollRange));
}

CollectWheelRules::Values CollectWheelRules::segmentValues(int specialBonus) {
    Values values{};
    for (size_t i = 0; i < values.size(); ++i) {
        // For 101 coins and the multiplier 2.5 the product 252.5 becomes 252.
        values[i] = truncatedCoins(static_cast<float>(specialBonus) * gSegmentMultipliers[i]);
    }
    return values;
}

float CollectWheelRules::friendsRate(int friendCount) {
    float rate = 0.0f;
    // The last band reached wins, so the bands must stay in rising order: 5 friends pass 1 and 3
    // but not 11, which gives 0.2.
    for (const FriendsBand& band : kFriendsBands) {
        if (friendCount >= band.fromFriends) {
            rate = band.rate;
        }
    }
    return rate;
}

// Above 2^24 coins a float no longer holds every whole number, so large amounts are rounded before
// the rate applies.
long long CollectWheelRules::friendsBonus(long long segmentCoins, int friendCount) {
    return truncatedCoins(static_cast<float>(segmentCoins) * friendsRate(friendCount));
}

float CollectWheelRules::labelScale(int xpLevel) { return xpLevel > LABEL_SHRINK_LEVEL ? SHRUNK_LABEL_SCALE : 1.0f; }

} // namespace slots_kelvo
