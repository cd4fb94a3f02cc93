#include "bonus/forest/FairyRules.h"

#include "bonus/BonusPrize.h"

namespace slots_kelvo {

namespace {

// Rolls below these give kinds 0 .. 6; the rest kind 7.
const std::vector<int> kKindBounds{9, 20, 33, 48, 62, 75, 87};

} // namespace

const FairyRules::ValueTable FairyRules::SCOREBONUS3{500, 300, 200, 160, 120, 100, 80, 50};
const FairyRules::ValueTable FairyRules::SCOREBONUS4{2500, 1500, 1000, 800, 600, 500, 400, 250};
const FairyRules::ValueTable FairyRules::SCOREBONUS5{5000, 3000, 2000, 1600, 1200, 1000, 800, 500};

const FairyRules::ValueTable& FairyRules::kindValuesFor(int bonusCount) {
    static const ValueTable* const tiers[] = {&SCOREBONUS3, &SCOREBONUS4, &SCOREBONUS5};
    return *tiers[bonusTier(bonusCount)];
}

int FairyRules::generateRandomSpiriteNumber(const RandomDraw& draw) {
    return firstBoundAbove(randomInRangeA(draw(), 0, 99), kKindBounds);
}

std::vector<int> FairyRules::drawCards(const RandomDraw& draw) {
    std::vector<int> kinds;
    for (int card = 0; card < CARDS; ++card) {
        kinds.push_back(generateRandomSpiriteNumber(draw));
    }
    return kinds;
}

FairyRules::Triple FairyRules::firstTriple(const std::vector<int>& kinds, const std::vector<int>& order) {
    std::array<int, KINDS> seen{};
    Triple triple;
    for (const int card : order) {
        if (card < 0 || static_cast<size_t>(card) >= kinds.size()) {
            continue;
        }
        ++triple.turned;
        const int kind = kinds[static_cast<size_t>(card)];
        if (kind >= 0 && kind < KINDS && ++seen[static_cast<size_t>(kind)] == TRIPLE) {
            triple.kind = kind;
            return triple;
        }
    }
    return triple;
}

} // namespace slots_kelvo
