#pragma once

#include <string>

namespace engine {

// The one shader program every run draws with: positions in output pixels
// (y down), a vertex colour that multiplies the texture's.
struct GlProgram {
    enum Attribute : unsigned int { POSITION = 0, COLOR = 1, TEXTURE_COORDINATE = 2 };

    // Compiles and links it in the current context; false, with `why`, when GL refuses.
    bool build(std::string& why);
    // Deletes it from the current context.
    void destroy();

    unsigned int program = 0;
    // vec2: 2 / width, -2 / height.
    int outputScale = -1;
    int texture = -1;
};

} // namespace engine
