#pragma once

#include <algorithm>
#include <climits>

namespace slots_kelvo {

// Wins are summed in 64 bits and kept in 32-bit fields; beyond the range
// they stop at its end instead of wrapping to a negative win.
inline int saturateToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace slots_kelvo
