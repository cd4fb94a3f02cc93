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
    // Moves a finger that is down to `worldPoint`.
    void moveTo(const engine::Vec2& worldPoint);
    // Lifts the finger where it is; nothing when it is up.
    void release();
    bool isDown() const { return _down; }

    // A drag from `from` to `to` in `steps` moves, one a frame (see advance).
    void startDrag(const engine::Vec2& from, const engine::Vec2& to, int steps);
    // One frame of what the finger is doing: the next move of a drag, its
    // release, or a tap's release. False when the finger was idle.
    bool advance();

    // The frame pixel (y down) that shows the design point (y up).
    static engine::Vec2 worldToFrame(const engine::Vec2& worldPoint);

private:
    bool _down = false;
    engine::Vec2 _frameAt;
    // The drag under way: where it heads, and the moves left.
    engine::Vec2 _dragTo;
    engine::Vec2 _dragStep;
    int _dragStepsLeft = 0;
};

} // namespace desktop
