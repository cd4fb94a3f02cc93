/*
 * Marks a touch as a drag once either axis reaches the limit.
 */
#include "engine/input/TouchTravel.h"

#include <cmath>

namespace engine {

void TouchTravel::begin(const Vec2& location) {
    _start = location;
    _dragged = false;
}

bool TouchTravel::moveTo(const Vec2& location) {
    // From x 100, 119 is a tap, 120 a drag.
    if (std::fabs(location.x - _start.x) >= TAP_LIMIT || std::fabs(location.y - _start.y) >= TAP_LIMIT) {
        _dragged = true;
    }
    return _dragged;
}

} // namespace engine
