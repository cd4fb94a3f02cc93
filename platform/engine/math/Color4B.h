/*
 * A plain value type for byte colours, with exact comparison, conversion to and from an RGB colour
 * plus alpha, and a set of named opaque constants.
 */
#pragma once

#include "engine/math/Color3B.h"

#include <cstdint>

namespace engine {

// A colour with alpha, one byte per channel; alpha 255 is opaque.
struct Color4B {
    // All channels default to 0, so a default-constructed colour is fully transparent, unlike
    // BLACK, whose alpha is 255.
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    constexpr Color4B(const Color3B& color, uint8_t a) : r(color.r), g(color.g), b(color.b), a(a) {}

    // Drops the alpha; the constructor taking a Color3B needs it supplied again to get the same
    // colour back.
    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4B& other) const { return !(*this == other); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B RED;
    static const Color4B GREEN;
    static const Color4B BLUE;
    static const Color4B YELLOW;
    static const Color4B MAGENTA;
    static const Color4B ORANGE;
    static const Color4B GRAY;
};

// The constants are defined out here because the struct is incomplete inside its own body; inline
// lets several source files include the header without duplicate definitions.
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};
inline constexpr Color4B Color4B::MAGENTA{255, 0, 255, 255};
inline constexpr Color4B Color4B::ORANGE{255, 127, 0, 255};
inline constexpr Color4B Color4B::GRAY{166, 166, 166, 255};

} // namespace engine
