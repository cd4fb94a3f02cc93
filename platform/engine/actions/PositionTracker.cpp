/*
 * Keeps a start point and the last placed position, which place() compares with the node's present
 * one; reset() has to run first.
 */
#include "engine/actions/PositionTracker.h"

#include "engine/scene/Node.h"

namespace engine {

void PositionTracker::reset(const Vec2& position) {
    _start = position;
    _previous = position;
}

void PositionTracker::place(Node* node, const Vec2& offset) {
    // Started at 0, last placed at 10 and now found at 13, the start becomes 3, so an offset of 20
    // places the node at 23.
    _start += node->getPosition() - _previous;
    _previous = _start + offset;
    node->setPosition(_previous);
}

} // namespace engine
