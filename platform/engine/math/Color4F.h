/*
 * A float counterpart of the byte colour: bytes come in divided by 255, and toColor4B takes them
 * back. Constructors store float channels as given, so values outside the range survive until that
 * conversion.
 */
#pragma once

#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"

namespace engine {

// A colour with alpha, channels from 0 to 1.
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color4F() = default;
    constexpr Color4F(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Explicit, so a byte colour never turns into floats unnoticed; byte 127 becomes about 0.498
    // and rounds back to 127.
    constexpr explicit Color4F(const Color4B& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}
    // Only the colour bytes are scaled; `a` is already a fraction, so opaque is 1, not 255.
    constexpr Color4F(const Color3B& color, float a)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(a) {}

    // Channels outside [0, 1] are clamped, then rounded to the nearest byte.
    Color4B toColor4B() const;
    // Exact float comparison: a computed channel that differs by a rounding error makes the
    // colours unequal.
    constexpr bool operator==(const Color4F& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4F& other) const { return !(*this == other); }

    static const Color4F WHITE;
    static const Color4F BLACK;
    static const Color4F RED;
    static const Color4F GREEN;
    static const Color4F BLUE;
    static const Color4F YELLOW;
    static const Color4F MAGENTA;
    static const Color4F ORANGE;
    static const Color4F GRAY;
};

inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4F Color4F::RED{1, 0, 0, 1};
inline constexpr Color4F Color4F::GREEN{0, 1, 0, 1};
inline constexpr Color4F Color4F::BLUE{0, 0, 1, 1};
inline constexpr Color4F Color4F::YELLOW{1, 1, 0, 1};
inline constexpr Color4F Color4F::MAGENTA{1, 0, 1, 1};
// Green 0.5 converts to byte 128 (127.5 rounded up), so this does not equal Color4B::ORANGE, whose
// green is 127.
inline constexpr Color4F Color4F::ORANGE{1, 0.5f, 0, 1};
inline constexpr Color4F Color4F::GRAY{0.65f, 0.65f, 0.65f, 1};

} // namespace engine
