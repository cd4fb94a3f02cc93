#include "engine/math/Color4F.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t toByte(float channel) {
    // NaN fails every comparison, so it is caught before the clamp.
    if (!(channel > 0)) {
        return 0;
    }
    return static_cast<uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}
} // namespace

Color4B Color4F::toColor4B() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

} // namespace engine
