#pragma once

#include <cmath>
#include <string>

namespace engine {

// Number conversions shared by the engine's and the game's variant values:
// total functions, none of them undefined for any input.

// Truncates toward zero and clamps to [lowest, highest]; NaN gives 0. A plain
// cast of an out-of-range or NaN value would be undefined.
template <class Integer>
Integer truncateClamped(double number, Integer lowest, Integer highest) {
    if (std::isnan(number)) {
        return 0;
    }
    if (number <= static_cast<double>(lowest)) {
        return lowest;
    }
    if (number >= static_cast<double>(highest)) {
        return highest;
    }
    return static_cast<Integer>(number);
}

// A double beyond the float range becomes an infinity of its sign.
float narrowToFloat(double number);

// Reads like atoi/atoll (white space, sign, digits up to the first other
// character; no digits give 0) but gives the nearest end of
// [lowest, highest] instead of overflowing.
long long readClampedInteger(const std::string& text, long long lowest, long long highest);

// Fixed notation with exactly `decimals` digits after the point.
std::string formatFixed(double number, int decimals);

} // namespace engine
