/*
 * Plays a list of actions in order by turning the sequence's progress into seconds and comparing
 * it with the running end times in _ends. _finished is the index of the current action: update
 * starts it, feeds it its own progress and, when its end is passed, stops it and goes on to the
 * next within the same call.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    Vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("actions", "Sequence::create given a null action; no sequence made");
            return nullptr;
        }
        list.pushBack(action);
    }
    return create(list);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    return autoreleasedOrNull(sequence, sequence->initWithActions(actions));
}

bool Sequence::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    _ends.clear();
    float total = 0;
    for (FiniteTimeAction* action : _actions) {
        // Durations of 1, 0 and 2 give ends of 1, 1 and 3, so an instant action ends at the moment
        // it starts.
        total += action->getDuration();
        _ends.push_back(total);
    }
    return ActionInterval::initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished = 0;
}

void Sequence::update(float t) {
    Node* target = getTarget();
    const float now = t * getDuration();
    while (target && _finished < _actions.size()) {
        FiniteTimeAction* action = _actions.at(_finished);
        if (!action->getTarget()) {
            action->startWithTarget(target);
        }
        const float start = _finished == 0 ? 0.0f : _ends[_finished - 1];
        // At t = 1 the times are not compared, so float rounding cannot leave the last action
        // unfinished. With durations 1 and 2, t = 0.5 gives now = 1.5, and the second action gets
        // (1.5 - 1) / 2 = 0.25.
        if (t < 1 && now < _ends[_finished]) {
            // Only eased progress running backwards gets here with an instant action: it waits.
            const float length = action->getDuration();
            if (length > 0) {
                action->update(std::clamp((now - start) / length, 0.0f, 1.0f));
            }
            return;
        }
        action->update(1.0f);
        // The action may have stopped this sequence (removed its node); stop already ended it.
        if (!getTarget()) {
            return;
        }
        action->stop();
        ++_finished;
    }
}

void Sequence::stop() {
    if (_finished < _actions.size()) {
        FiniteTimeAction* running = _actions.at(_finished);
        if (running->getTarget()) {
            running->stop();
        }
    }
    // Puts the index past the end, so a second stop finds no running action to stop again.
    _finished = _actions.size();
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    Vector<FiniteTimeAction*> clones;
    for (FiniteTimeAction* action : _actions) {
        clones.pushBack(action->clone());
    }
    return create(clones);
}

Sequence* Sequence::reverse() const {
    Vector<FiniteTimeAction*> reverses;
    for (auto it = _actions.end(); it != _actions.begin();) {
        FiniteTimeAction* reversed = (*--it)->reverse();
        if (!reversed) {
            return nullptr;
        }
        reverses.pushBack(reversed);
    }
    return create(reverses);
}

} // namespace engine
