#pragma once

#include "engine/math/Color3B.h"
#include "engine/math/Color4F.h"

#include <SDL_pixels.h>

#include <cstdint>

namespace engine {

// The vertex colours the backend draws with.

inline uint8_t multiplyBytes(int a, int b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// A colour at an opacity, as a node shows it.
inline SDL_Color tint(const Color3B& color, uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

// A shape's own colour, further faded and tinted by its node.
inline SDL_Color tint(const Color4F& color, const Color3B& nodeColor, uint8_t nodeOpacity) {
    const Color4B own = color.toColor4B();
    return {multiplyBytes(own.r, nodeColor.r), multiplyBytes(own.g, nodeColor.g), multiplyBytes(own.b, nodeColor.b),
            multiplyBytes(own.a, nodeOpacity)};
}

} // namespace engine
