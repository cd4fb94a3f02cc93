/*
 * Creates touches and shifts their locations on a move, leaving the start location alone.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

Touch::Touch(int id, const Vec2& location)
    : _id(id), _location(location), _previousLocation(location), _startLocation(location) {}

void Touch::moveTo(const Vec2& location) {
    // Saved before the overwrite: 10 to 15 gives delta 5.
    _previousLocation = _location;
    _location = location;
}

} // namespace engine
