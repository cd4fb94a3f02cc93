/*
 * Computes one colour channel part-way through a change.
 */
#include "engine/actions/ColorChannel.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint8_t colorChannelAt(uint8_t start, int delta, float t) {
    const long value = std::lround(start + static_cast<float>(delta) * t);
    // Clamped before the cast, which would wrap: 300 would become 44 instead of 255.
    return static_cast<uint8_t>(std::clamp(value, 0L, 255L));
}

} // namespace engine
