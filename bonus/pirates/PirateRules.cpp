#include "bonus/pirates/PirateRules.h"

#include "bonus/BonusPrize.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace slots_kelvo {

namespace {

// Rolls at most these give items 0 .. 10; the rest item 11.
const std::vector<int> kItemBounds{6, 16, 25, 37, 47, 56, 66, 75, 81, 87, 93};
// The cannon's height above the barrels' origin.
constexpr float kCannonBelow = 90;
// The angle is turned into degrees with this, not with pi.
constexpr double kHalfTurn = 3.142;
constexpr int kQuarterTurn = 90;

} // namespace

const std::array<int, PirateRules::ITEMS> PirateRules::score{50, 40, 30, 25, 20, 15, 10, 5, 0, 0, 0, 0};

int PirateRules::tierMultiplierFor(int bonusCount) {
    return ofTier(bonusCount, 1, 4, 12);
}

int PirateRules::generateRandomSpiriteNumber(const RandomDraw& draw) {
    return firstBoundReached(randomInRangeB(draw(), 0, 100), kItemBounds);
}

int PirateRules::Round::chooseHideItem(const RandomDraw& draw) {
    // At most eight treasures and two pirates are ever drawn, so an unused
    // item is always left and the drawing ends.
    int item = 0;
    do {
        item = generateRandomSpiriteNumber(draw);
    } while (itemUsed[static_cast<size_t>(item)] || (pickCount < 2 && !isTreasure(item)));
    itemUsed[static_cast<size_t>(item)] = true;
    ++pickCount;
    if (isTreasure(item)) {
        gameScore += score[static_cast<size_t>(item)];
    } else {
        --lives;
    }
    return item;
}

int PirateRules::cannonAngle(float barrelX, float barrelY, float width) {
    const float d = barrelX - width / 2;
    if (d == 0) {
        return 0;
    }
    const float radians = std::atan2(barrelY + kCannonBelow, std::fabs(d));
    const int t = static_cast<int>(static_cast<double>(radians * 180.0f) / kHalfTurn);
    return d > 0 ? kQuarterTurn - t : -(kQuarterTurn - t);
}

} // namespace slots_kelvo
