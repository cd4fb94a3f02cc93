/*
 * Turns a random draw into a segment and a segment into spell counts. drawSegment reduces the draw
 * to a roll and looks it up in inclusive bounds; prize scales the segment's table entry by tier
 * and multiplier. shownKind and shownCount then pick the one kind and count to display. Nothing is
 * kept between calls.
 */
#include "bonus/wheels/SpellWheelRules.h"

#include "bonus/BonusPrize.h"
#include "state/SaturatingInt.h"

#include <vector>

namespace slots_kelvo {

namespace {

// Upper bounds (inclusive) of the rolls of segments 0 .. 6.
const std::vector<int> kRollBounds = {17, 35, 40, 55, 68, 78, 87};
constexpr int kRollRange = 100;

} // namespace

const std::array<SpellWheelRules::Spells, SpellWheelRules::SEGMENTS> SpellWheelRules::gSegmentSpells = {{
    {1, 0, 0},
    {0, 1, 0},
    {0, 0, 2},
    {1, 0, 0},
    {0, 2, 0},
    {2, 0, 0},
    {0, 0, 1},
    {0, 1, 0},
}};

int SpellWheelRules::segmentOfRoll(int roll) { return firstBoundReached(roll, kRollBounds); }

int SpellWheelRules::drawSegment(const RandomDraw& draw) {
    return segmentOfRoll(randomInRangeB(draw(), 0, kRollRange));
}

int SpellWheelRules::tierFactor(int bonusCount) { return ofTier(bonusCount, 1, 2, 4); }

// Segment 4 holds 2 wilds; with bonus count 5 (factor 4) and multiplier 3 it pays 2 * 4 * 3 = 24.
// A segment outside 0..7 makes at() throw.
SpellWheelRules::Spells SpellWheelRules::prize(int segment, int bonusCount, int multiplier) {
    const Spells& base = gSegmentSpells.at(static_cast<size_t>(segment));
    const long long tier = tierFactor(bonusCount);
    return {saturatingProduct({base.bombs, tier, multiplier}), saturatingProduct({base.wilds, tier, multiplier}),
            saturatingProduct({base.boost5, tier, multiplier})};
}

SpellWheelRules::Kind SpellWheelRules::shownKind(const Spells& spells) {
    if (spells.bombs >= 1) {
        return Kind::BOMB;
    }
    if (spells.wilds > 0) {
        return Kind::WILD;
    }
    return spells.boost5 > 0 ? Kind::BOOST5 : Kind::NONE;
}

long long SpellWheelRules::shownCount(const Spells& spells) {
    switch (shownKind(spells)) {
    case Kind::BOMB:
        return spells.bombs;
    case Kind::WILD:
        return spells.wilds;
    case Kind::BOOST5:
        return spells.boost5;
    case Kind::NONE:
        break;
    }
    return 0;
}

} // namespace slots_kelvo
