/*
 * Turns each spin of a prize wheel into a short list of numbers and gathers one ScoreFigures per
 * position in that list. A table maps a tag to its quantity names and its spin function; spinWheel
 * calls that function repeatedly and wheelJson pairs the figures with the names again. The spin
 * functions draw from engineRandom, so the calling thread's source has to be seeded beforehand.
 */
#include "WheelRuns.h"

#include "bonus/BonusRandom.h"
#include "bonus/wheels/CollectWheelRules.h"
#include "bonus/wheels/SpellWheelRules.h"

#include <algorithm>
#include <cstdio>

using namespace slots_kelvo;

namespace {

std::vector<double> spinSpellWheel(const WheelSetup& setup) {
    const int segment = SpellWheelRules::drawSegment(engineRandom);
    const SpellWheelRules::Spells spells = SpellWheelRules::prize(segment, setup.bonusCount, setup.multiplier);
    return {static_cast<double>(spells.bombs), static_cast<double>(spells.wilds), static_cast<double>(spells.boost5)};
}

std::vector<double> spinCollectWheel(const WheelSetup& setup) {
    const int segment = CollectWheelRules::drawSegment(engineRandom);
    const long long coins = CollectWheelRules::segmentValues(setup.specialBonus)[static_cast<size_t>(segment)];
    // The friends' bonus is worked out from the coins of the segment drawn, then added to them, so
    // SpinTotal covers both.
    const long long total = coins + CollectWheelRules::friendsBonus(coins, setup.friends);
    return {CollectWheelRules::gSegmentMultipliers[static_cast<size_t>(segment)], static_cast<double>(total)};
}

// The names must stand in the order in which the spin function returns its values, since only the
// position links the two.
const SimulatedWheel kWheels[] = {
    {"sop", {"Bombs", "Wilds", "Boosts"}, spinSpellWheel},
    {"megawheel", {"Multiplier", "SpinTotal"}, spinCollectWheel},
};

} // namespace

void WheelFigures::add(const WheelFigures& other) {
    // A default-made total has no quantities, so it grows to the other's size first; without this
    // the loop would write past the end.
    quantities.resize(std::max(quantities.size(), other.quantities.size()));
    for (size_t i = 0; i < other.quantities.size(); ++i) {
        quantities[i].add(other.quantities[i]);
    }
}

const SimulatedWheel* simulatedWheel(const std::string& tag) {
    for (const SimulatedWheel& wheel : kWheels) {
        if (tag == wheel.tag) {
            return &wheel;
        }
    }
    return nullptr;
}

WheelFigures spinWheel(const SimulatedWheel& wheel, const WheelSetup& setup, long long spins) {
    WheelFigures figures;
    // One entry per name even for zero spins; a spin function must not return more values than the
    // wheel has names.
    figures.quantities.resize(wheel.names.size());
    for (long long spin = 0; spin < spins; ++spin) {
        const std::vector<double> values = wheel.spin(setup);
        for (size_t i = 0; i < values.size(); ++i) {
            figures.quantities[i].addGame(values[i], 0);
        }
    }
    return figures;
}

std::string wheelJson(const SimulatedWheel& wheel, const WheelSetup& setup, uint64_t seed, const WheelFigures& figures) {
    // Each spin adds one value to each quantity, so the first one's count is the number of spins.
    const long long runs = figures.quantities.empty() ? 0 : figures.quantities.front().runs;
    std::string json = "{\"game\": \"" + std::string(wheel.tag) + "\", \"bonusCount\": " +
                       std::to_string(setup.bonusCount) + ", \"multiplier\": " + std::to_string(setup.multiplier) +
                       ", \"specialBonus\": " + std::to_string(setup.specialBonus) +
                       ", \"friends\": " + std::to_string(setup.friends) + ", \"runs\": " + std::to_string(runs) +
                       ", \"seed\": " + std::to_string(seed);
    for (size_t i = 0; i < wheel.names.size() && i < figures.quantities.size(); ++i) {
        const ScoreFigures& quantity = figures.quantities[i];
        const double mean = quantity.mean();
        const double half = quantity.halfWidth95();
        char numbers[200];
        std::snprintf(numbers, sizeof numbers, ", \"mean%s\": %.6f, \"mean%sCi95\": [%.6f, %.6f]", wheel.names[i],
                      mean, wheel.names[i], mean - half, mean + half);
        json += numbers;
    }
    return json + "}";
}
