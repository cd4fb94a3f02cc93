#pragma once

#include <string>

namespace engine {

// A shader program runs draw with: positions in output pixels (y down), and
// the texture's colour, multiplied by the vertex colour when tinted. The
// untinted program gives the same pixels for white vertices with less work:
// no colour to set up for each triangle and to multiply for each pixel.
struct GlProgram {
    enum Attribute : unsigned int { POSITION = 0, COLOR = 1, TEXTURE_COORDINATE = 2 };

    // Compiles and links it in the current context; false, with `why`, when GL refuses.
    bool build(bool tinted, std::string& why);
    // Deletes it from the current context.
    void destroy();

    unsigned int program = 0;
    // vec2: 2 / width, -2 / height.
    int outputScale = -1;
    int texture = -1;
};

} // namespace engine
