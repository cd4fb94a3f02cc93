/*
 * Derives colours from names, hues and hex text. Channels are doubles from 0 to 1, and the
 * functions keep no state, so equal input gives equal colours.
 */
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

uint32_t nameHash(const std::string& name) {
    // FNV-1a: small, and spreads short names well.
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps the hash independent of whether char is signed; the
    // multiplication wraps at 32 bits.
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

Colour hueColour(double hue, double lightness) {
    // Only the fraction of the hue counts, so callers may add offsets freely: 1.1 acts as 0.1.
    const double h = (hue - std::floor(hue)) * 6.0;
    const double chroma = (1.0 - std::fabs(2.0 * lightness - 1.0)) * 0.85;
    const double x = chroma * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = lightness - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
    }
    // Hue 0 at lightness 0.5 has chroma 0.85 and m 0.075, giving (0.925, 0.075, 0.075).
    return {r + m, g + m, b + m};
}

Colour lighter(const Colour& colour, double amount) {
    return {colour.red + (1 - colour.red) * amount, colour.green + (1 - colour.green) * amount,
            colour.blue + (1 - colour.blue) * amount};
}

Colour darker(const Colour& colour, double amount) {
    return {colour.red * (1 - amount), colour.green * (1 - amount), colour.blue * (1 - amount)};
}

Colour grey(const Colour& colour) {
    const double level = 0.3 * colour.red + 0.59 * colour.green + 0.11 * colour.blue;
    // Squeezes brightness into 0.35 to 0.65, so even black and white become middling greys.
    const double washed = 0.35 + level * 0.3;
    return {washed, washed, washed};
}

Colour colourFromHex(const std::string& hex) {
    if (hex.size() != 6) {
        return {1, 1, 1};
    }
    // "ffcc00" splits into 255, 204 and 0, giving (1, 0.8, 0).
    const long value = std::strtol(hex.c_str(), nullptr, 16);
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

} // namespace art
