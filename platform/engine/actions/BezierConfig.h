#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// The path of a cubic Bézier move: it leaves towards the first control
// point, arrives from the second, and ends at the end position. BezierBy
// reads all three relative to the start; BezierTo reads them in the
// parent's coordinates.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

} // namespace engine
