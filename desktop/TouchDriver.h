#pragma once

#include "engine/math/Vec2.h"

namespace desktop {

// One finger on the engine's input path, as a window's mouse is: a touch at
// a world (design) point becomes frame pixels fed to the director's input
// view, so it is dispatched exactly like a person's. Engine thread only.
class TouchDriver {
public:
    // Puts the finger down at `worldPoint`; nothing when it is down already.
    void press(const engine::Vec2& worldPoint);
    // Lifts the finger where it went down; nothing when it is up.
    void release();
    bool isDown() const { return _down; }

    // The frame pixel (y down) that shows the design point (y up).
    static engine::Vec2 worldToFrame(const engine::Vec2& worldPoint);

private:
    bool _down = false;
    engine::Vec2 _frameAt;
};

} // namespace desktop
