/*
 * Drives a retained inner action by handing it eased progress, so the inner action's own step and
 * clock go unused.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("actions", "an ease needs an interval action to ease; none made");
        return false;
    }
    // Retaining before releasing keeps the action alive when it is already the held one.
    action->retain();
    safeRelease(_inner);
    _inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    safeRelease(_inner);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    _inner->update(ease(t));
}

void ActionEase::stop() {
    if (_inner->getTarget()) {
        _inner->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
