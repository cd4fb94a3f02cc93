/*
 * Decides what each hole holds, what it is worth and where it stands. Weighted draws fill a round
 * with gold indexes, one of which may be replaced by the bread. The same indexes then select
 * values from the table that holeScores scales to the spin's tier.
 */
#include "bonus/grich/GoldRules.h"

#include "bonus/BonusPrize.h"

#include <cstdlib>

namespace slots_kelvo {

namespace {

constexpr int kTierFactors[] = {1, 5, 10};

// Three entries in a row belong to one hole, so hole 2 owns entries 6 to 8.
const engine::Vec2 gHolesPosPhone[GoldRules::HOLES * GoldRules::PLACES_PER_HOLE] = {
    {307, 183},  {441, 171},  {442, 213},  {624, 187},  {672, 247},  {722, 181},  {896, 237},  {946, 275},
    {990, 223},  {1172, 273}, {1252, 271}, {1226, 329}, {1428, 315}, {1466, 355}, {1528, 365}};
const engine::Vec2 gHolesPosPad[GoldRules::HOLES * GoldRules::PLACES_PER_HOLE] = {
    {294, 243},  {316, 235},  {394, 327},  {570, 249},  {736, 281},  {636, 379},  {948, 311},  {1088, 349},
    {990, 421},  {1324, 357}, {1444, 381}, {1358, 469}, {1684, 437}, {1786, 495}, {1712, 535}};

} // namespace

// The weights add up to 100, which getRandScoreIndex relies on to cover each roll.
const GoldRules::GoldTable GoldRules::gHolesProb{15, 15, 15, 10, 10, 5, 5, 5, 10, 10};
const GoldRules::GoldTable GoldRules::gHolesBaseScore{5, 10, 15, 20, 25, 30, 35, 40, 70, 100};

// Scales a copy, leaving the base table as it was: gold 9 is worth 100, 500 or 1000.
GoldRules::GoldTable GoldRules::holeScores(int bonusCount) {
    GoldTable scores = gHolesBaseScore;
    for (int& score : scores) {
        score *= kTierFactors[bonusTier(bonusCount)];
    }
    return scores;
}

// Adds up weights until the roll is below the sum: 47 passes 15, 30 and 45, and stops at 55, which
// is gold 3.
int GoldRules::getRandScoreIndex(const RandomDraw& draw) {
    const int roll = static_cast<int>(std::llabs(static_cast<long long>(draw())) % 100);
    int bound = 0;
    for (int gold = 0; gold < GOLDS; ++gold) {
        bound += gHolesProb[static_cast<size_t>(gold)];
        if (roll < bound) {
            return gold;
        }
    }
    return GOLDS - 1;
}

std::vector<int> GoldRules::generateScore(bool breadFound, const RandomDraw& draw) {
    std::vector<int> contents;
    for (int hole = 0; hole < HOLES; ++hole) {
        contents.push_back(getRandScoreIndex(draw));
    }
    // The bread takes the place of a gold already drawn, so a round uses six draws before it is
    // found and five after.
    if (!breadFound) {
        contents[static_cast<size_t>(randomInRangeB(draw(), 0, HOLES))] = BREAD;
    }
    return contents;
}

// A hole out of range gives the zero point and uses no draw.
engine::Vec2 GoldRules::holePlace(int hole, bool tablet, float widthScale, const RandomDraw& draw) {
    if (hole < 0 || hole >= HOLES) {
        return engine::Vec2::ZERO;
    }
    const int place = hole * PLACES_PER_HOLE + randomInRangeB(draw(), 0, PLACES_PER_HOLE);
    const engine::Vec2& at = (tablet ? gHolesPosPad : gHolesPosPhone)[place];
    return {at.x * widthScale, at.y};
}

} // namespace slots_kelvo
