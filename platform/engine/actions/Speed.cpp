/*
 * Wraps one action and forwards start, step and stop to it, changing just the time passed to step.
 * The wrapped action must be set by initWithAction before those calls, which use it unchecked.
 */
#include "engine/actions/Speed.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* wrapper = new Speed();
    return autoreleasedOrNull(wrapper, wrapper->initWithAction(action, speed));
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) {
        log("actions", "Speed needs an action to run; none made");
        return false;
    }
    // Retained before the old one is released, so that passing the action already held cannot
    // destroy it in between.
    action->retain();
    safeRelease(_inner);
    _inner = action;
    setSpeed(speed);
    return true;
}

Speed::~Speed() {
    safeRelease(_inner);
}

void Speed::setSpeed(float speed) {
    _speed = std::max(speed, 0.0f);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::step(float dt) {
    // At speed 2 a dt of 0.1 advances the wrapped action by 0.2.
    _inner->step(dt * _speed);
}

void Speed::stop() {
    if (_inner->getTarget()) {
        _inner->stop();
    }
    Action::stop();
}

Speed* Speed::clone() const {
    return create(_inner->clone(), _speed);
}

Speed* Speed::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed ? create(reversed, _speed) : nullptr;
}

} // namespace engine
