#pragma once

#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace engine {

// One shape for the backend to draw, in its node's space.
struct DrawPrimitive {
    enum class Kind {
        // Corners in order; filled (a transparent fill draws the border only), then bordered.
        POLYGON,
        // From points[0] to points[1], `radius` each side, round ends.
        SEGMENT,
        // A disc around points[0].
        DOT,
    };

    Kind kind = Kind::POLYGON;
    std::vector<Vec2> points;
    // The polygon's fill; the segment's and the dot's colour.
    Color4F color;
    float borderWidth = 0;
    Color4F borderColor;
    float radius = 0;
};

} // namespace engine
