/*
 * Evaluates a cubic curve as an offset from the start and hands that offset to the position
 * tracker. Starting resets the tracker to the node's position, so it must come before any update.
 * _config keeps the points as given for clone and reverse, while _relative is the curve that
 * update follows.
 */
#include "engine/actions/BezierBy.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The cubic Bézier from the origin through the config's points at `t`.
Vec2 bezierAt(const BezierConfig& config, float t) {
    // The start point is the origin, so its u³ term is zero and left out; t = 0 gives the origin
    // and t = 1 gives endPosition.
    const float u = 1 - t;
    return config.controlPoint1 * (3 * u * u * t) + config.controlPoint2 * (3 * u * t * t) +
           config.endPosition * (t * t * t);
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    return autoreleasedOrNull(action, action->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    _config = config;
    _relative = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _tracker.reset(target->getPosition());
}

void BezierBy::update(float t) {
    if (Node* target = getTarget()) {
        _tracker.place(target, bezierAt(_relative, t));
    }
}

BezierBy* BezierBy::clone() const {
    return create(getDuration(), _config);
}

BezierBy* BezierBy::reverse() const {
    // Seen from the old end, the points swap order and shift by -end: (0,50), (100,50), (100,0)
    // become (0,50), (-100,50), (-100,0).
    const Vec2 end = _config.endPosition;
    return create(getDuration(), {_config.controlPoint2 - end, _config.controlPoint1 - end, -end});
}

} // namespace engine
