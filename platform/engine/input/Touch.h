#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger on the screen, from the moment it goes down until it is lifted
// or cancelled. Locations are in design coordinates (origin bottom-left,
// y up). The input view owns the touch; listeners receive it for the time
// of a callback and retain it if they keep it.
class Touch : public Ref {
public:
    // Returns an autoreleased touch that starts at `location`.
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    // Where the touch was before its last move (its start before any move).
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    // The last move: location minus previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Records a move: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    Touch(int id, const Vec2& location);

    int _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
