/*
 * Drives a ProgressTimer's percentage linearly between two stored values. The node's type is
 * checked once at the start and the cast pointer kept, so updates need no cast of their own.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    return autoreleasedOrNull(action, action->initWithDuration(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    _from = fromPercentage;
    _to = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for another kind of node, which also replaces a timer kept from an earlier run.
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (!_timer) {
        log("actions", "a progress action runs on a ProgressTimer only; this node does not change");
    }
}

void ProgressFromTo::update(float t) {
    // This class does not clear _timer on stop, so the target is checked too before the pointer is
    // used.
    if (_timer && getTarget()) {
        // From 20 to 80, t = 0.5 gives 50.
        _timer->setPercentage(_from + (_to - _from) * t);
    }
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), _from, _to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), _to, _from);
}

} // namespace engine
