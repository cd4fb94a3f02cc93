/*
 * Plays one inner action a set number of times by mapping the overall progress onto rounds. Each
 * update completes the rounds that progress has passed, then brings the current one partway; the
 * count of finished rounds carries over between updates and is cleared at each start.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat();
    return autoreleasedOrNull(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("actions", "Repeat needs an action to repeat; none made");
        return false;
    }
    // Retained before the old one is released, so passing in the action already held cannot free
    // it.
    action->retain();
    safeRelease(_inner);
    _inner = action;
    _times = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    safeRelease(_inner);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished = 0;
}

void Repeat::update(float t) {
    Node* target = getTarget();
    // With 4 times, t = 0.6 gives 2.4: two rounds are completed and the third is updated at 0.4.
    const float rounds = t * static_cast<float>(_times);
    while (target && _finished < _times) {
        if (!_inner->getTarget()) {
            _inner->startWithTarget(target);
        }
        // At t = 1 this branch is skipped, so all the rounds left are completed without relying on
        // the float comparison.
        if (t < 1 && rounds < static_cast<float>(_finished + 1)) {
            // Zero-length rounds all end together, at t = 1.
            if (_inner->getDuration() > 0) {
                // Finished rounds are not undone: if t falls back below them, the current round is
                // held at 0.
                _inner->update(std::max(rounds - static_cast<float>(_finished), 0.0f));
            }
            return;
        }
        _inner->update(1.0f);
        // The action may have stopped this repeat (removed its node); stop already ended it.
        if (!getTarget()) {
            return;
        }
        _inner->stop();
        ++_finished;
    }
}

void Repeat::stop() {
    if (_inner->getTarget()) {
        _inner->stop();
    }
    // Marks all the rounds as finished, so none can begin until the next start clears the count.
    _finished = _times;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    return reversed ? create(reversed, _times) : nullptr;
}

} // namespace engine
