/*
 * Interpolates a node's x and y scale in a straight line between two pairs of values. The
 * factories store the end pair through initWithDuration, while startWithTarget reads the first
 * pair from the node, so it must run before update.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return autoreleasedOrNull(action, action->initWithDuration(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float) {
    return create(duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    setEndScale(scaleX, scaleY);
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::setEndScale(float scaleX, float scaleY) {
    _endScaleX = scaleX;
    _endScaleY = scaleY;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        // Works from the captured start and not from the node's current scale, so rounding does
        // not build up over frames: from 1 to 3, t = 0.25 gives 1.5.
        target->setScale(_startScaleX + (_endScaleX - _startScaleX) * t,
                         _startScaleY + (_endScaleY - _startScaleY) * t);
    }
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), _endScaleX, _endScaleY);
}

} // namespace engine
