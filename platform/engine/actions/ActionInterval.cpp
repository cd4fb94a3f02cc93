/*
 * Turns frame times into clamped progress, with the clock restarted by each start.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    _elapsed = 0;
    _firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    // The first step shows progress 0 whatever dt is: with a duration of 1, steps of 0.5, 0.5 and
    // 0.5 give 0, 0.5 and 1.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else if (dt > 0) {
        _elapsed += dt;
    }
    const float duration = getDuration();
    const float progress = duration > 0 ? std::clamp(_elapsed / duration, 0.0f, 1.0f) : 1.0f;
    update(progress);
}

bool ActionInterval::isDone() const {
    return !_firstTick && _elapsed >= getDuration();
}

} // namespace engine
