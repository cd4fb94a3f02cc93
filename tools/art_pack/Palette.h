#pragma once

#include <cstdint>
#include <string>

namespace art {

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// A stable hash of a name: the same name always gets the same colours.
uint32_t nameHash(const std::string& name);
// A saturated colour of the hue (0 to 1) at the lightness (0 to 1).
Colour hueColour(double hue, double lightness);
Colour lighter(const Colour& colour, double amount);
Colour darker(const Colour& colour, double amount);
Colour grey(const Colour& colour);
// "ffcc00" as a colour; white when the text is no colour.
Colour colourFromHex(const std::string& hex);

} // namespace art
