/*
 * Restarts an inner interval action whenever it finishes, driving it by frame time because there
 * is no overall duration to map onto. One step loops over as many rounds as the frame covers, and
 * ends early if the target is gone, as when the inner action removed its node.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    return autoreleasedOrNull(repeat, repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("actions", "RepeatForever needs an action to repeat; none made");
        return false;
    }
    // Retained before the release, in case the same action is passed in again.
    action->retain();
    safeRelease(_inner);
    _inner = action;
    return true;
}

RepeatForever::~RepeatForever() {
    safeRelease(_inner);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // One frame may cover several short rounds; a zero-length round gets one per frame.
    while (getTarget() && _inner->isDone()) {
        // Read before the restart, which begins a new round's timing. A round of 0.3 seconds with
        // 0.5 elapsed leaves 0.2 for the next.
        const float overshoot = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(getTarget());
        _inner->step(0.0f);
        // A zero-length action could finish again at once and keep the loop running within one
        // frame.
        if (_inner->getDuration() <= 0 || overshoot <= 0) {
            return;
        }
        _inner->step(overshoot);
    }
}

void RepeatForever::stop() {
    if (_inner->getTarget()) {
        _inner->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed ? create(reversed) : nullptr;
}

} // namespace engine
