#pragma once

#include <cstdint>

namespace engine {

// One colour channel `delta` × `t` away from `start`, rounded and kept in
// 0..255 (eased progress may overshoot; a channel cannot).
uint8_t colorChannelAt(uint8_t start, int delta, float t);

} // namespace engine
