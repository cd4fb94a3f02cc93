#pragma once

#include "ScoreFigures.h"

#include <cstdint>
#include <string>
#include <vector>

// Spins of a prize wheel over its own draw and prize rules: the spell
// wheel counts the spells of a spin, the collect wheel the multiplier
// drawn and the coins paid.
struct WheelSetup {
    int bonusCount = 3;
    int multiplier = 1;
    int specialBonus = 1000;
    int friends = 0;
};

// The figures of one quantity per spin each, merged by adding.
struct WheelFigures {
    std::vector<ScoreFigures> quantities;
    void add(const WheelFigures& other);
};

struct SimulatedWheel {
    const char* tag;
    // The JSON names of the quantities, in the order of WheelFigures.
    std::vector<const char*> names;
    // The quantities of one spin on the calling thread's random source.
    std::vector<double> (*spin)(const WheelSetup& setup);
};

// The wheel of `tag` ("sop", "megawheel"); null for any other.
const SimulatedWheel* simulatedWheel(const std::string& tag);

// Spins the wheel `spins` times on the calling thread's random source.
WheelFigures spinWheel(const SimulatedWheel& wheel, const WheelSetup& setup, long long spins);

// The JSON object bonus-sim prints for a wheel: each quantity's mean as
// "mean<Name>" with its 95 % interval as "mean<Name>Ci95".
std::string wheelJson(const SimulatedWheel& wheel, const WheelSetup& setup, uint64_t seed, const WheelFigures& figures);
