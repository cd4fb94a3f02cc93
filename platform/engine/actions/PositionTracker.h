#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class Node;

// The shared start point of the relative moves (MoveBy, JumpBy, BezierBy).
// Whatever moved the node since a move last placed it (another action, or
// game code) shifts that move's start by the same amount, so relative moves
// running together on one node add up instead of fighting.
class PositionTracker {
public:
    // Called when the move starts, with the node's position then.
    void reset(const Vec2& position);
    // Puts `node` at the (shifted) start plus `offset`.
    void place(Node* node, const Vec2& offset);

private:
    Vec2 _start;
    Vec2 _previous;
};

} // namespace engine
