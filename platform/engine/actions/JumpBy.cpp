/*
 * Moves a node along a straight line with hops added on top. Starting resets the tracker to the
 * node's position, and each update places the node at an offset worked out from progress alone.
 */
#include "engine/actions/JumpBy.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned int jumps) {
    auto* action = new JumpBy();
    return autoreleasedOrNull(action, action->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, unsigned int jumps) {
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _tracker.reset(target->getPosition());
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // Progress through the current hop; each hop is the parabola 4h·f·(1 − f).
    const float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // With 2 jumps, t = 0.25 gives hop 0.5 and the full height; at t = 1 hop wraps to 0, so the
    // node lands exactly on the delta. Zero jumps give a plain straight move.
    const float lift = _height * 4 * hop * (1 - hop);
    _tracker.place(target, Vec2(_delta.x * t, _delta.y * t + lift));
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the delta is negated; the height keeps its sign, so the hops still rise the same way.
    return create(getDuration(), -_delta, _height, _jumps);
}

} // namespace engine
