/*
 * Moves a node in a straight line by giving the tracker a share of the delta on each update. The
 * tracker holds the start point, so a start has to reset it before the first update.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    return autoreleasedOrNull(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _tracker.reset(target->getPosition());
}

void MoveBy::update(float t) {
    if (Node* target = getTarget()) {
        // The offset counts from the start, not from the last update: a delta of (100, 0) at t =
        // 0.25 gives (25, 0).
        _tracker.place(target, _delta * t);
    }
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), _delta);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -_delta);
}

} // namespace engine
