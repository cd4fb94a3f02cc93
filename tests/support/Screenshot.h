#pragma once

#include "engine/math/Color4B.h"
#include "engine/render/RenderBackend.h"

#include <ostream>
#include <string>
#include <vector>

// A picture of the running scene, drawn offscreen, for tests that check pixels.
struct Screenshot {
    int width = 0;
    int height = 0;
    // RGBA, rows top to bottom.
    std::vector<unsigned char> rgba;

    // The pixel at column x, row y (y down from the top); transparent black outside.
    engine::Color4B at(int x, int y) const;
    // Whether every pixel has the colour of the first one.
    bool isUniform() const;
};

// Runs the Director for `frames` frames of 1/60 s, then draws its running
// scene into a width x height picture with `backend`. An empty screenshot
// when the renderer cannot be made.
Screenshot takeScreenshot(int frames, int width = 1280, int height = 720,
                          engine::RenderBackend backend = engine::RenderBackend::AUTOMATIC);

namespace engine {
// Failure messages print colours as numbers.
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine
