#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Tells a tap from a drag: the one rule that menus (which activate on a
// tap) and scroll and list views (which scroll on a drag) share, so a
// touch never does both. A touch is a tap while it has stayed less than
// TAP_LIMIT points from where it went down on both axes; once it has
// gone that far on either axis it is a drag until it ends, even if the
// finger comes back.
class TouchTravel {
public:
    static constexpr float TAP_LIMIT = 20.0f;

    // A new touch went down at `location`.
    void begin(const Vec2& location);
    // The touch is at `location` now (a move, or where it was lifted).
    // Returns whether it is a drag.
    bool moveTo(const Vec2& location);

    bool isTap() const { return !_dragged; }
    const Vec2& getStart() const { return _start; }

private:
    Vec2 _start;
    bool _dragged = false;
};

} // namespace engine
