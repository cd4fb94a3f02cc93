/*
 * Drives several actions from one clock: startWithTarget starts them together, and update turns
 * the progress into seconds and rescales it to each action's own duration. _ended marks the
 * actions that have already been stopped, so that update and stop both pass over them.
 */
#include "engine/actions/Spawn.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    Vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("actions", "Spawn::create given a null action; no spawn made");
            return nullptr;
        }
        list.pushBack(action);
    }
    return create(list);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    return autoreleasedOrNull(spawn, spawn->initWithActions(actions));
}

bool Spawn::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        FiniteTimeAction* action = actions.at(i);
        // A repeated action has two positions but one index to find, so the test fails at one of
        // them. It runs before _actions is assigned, so a refused list leaves the spawn's actions
        // as they were.
        if (actions.getIndex(action) != static_cast<std::ptrdiff_t>(i)) {
            log("actions", "Spawn given one action twice; clone it to run it twice side by side");
            return false;
        }
        longest = std::max(longest, action->getDuration());
    }
    _actions = actions;
    _ended.assign(_actions.size(), false);
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the flags that an earlier stop set, so the spawn can be started again.
    _ended.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    for (size_t i = 0; i < _actions.size() && getTarget(); ++i) {
        if (_ended[i]) {
            continue;
        }
        FiniteTimeAction* action = _actions.at(i);
        const float length = action->getDuration();
        // With durations 1 and 4, t = 0.5 gives now = 2: the first action gets its final
        // update(1), the second gets 2 / 4 = 0.5.
        const bool ends = t >= 1 || now >= length;
        action->update(ends ? 1.0f : std::clamp(now / length, 0.0f, 1.0f));
        // The action may have stopped this spawn (removed its node); stop already ended it.
        if (ends && getTarget()) {
            // Marked before the call, so a Spawn::stop reached from it skips this action.
            _ended[i] = true;
            action->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        FiniteTimeAction* action = _actions.at(i);
        if (!_ended[i] && action->getTarget()) {
            action->stop();
        }
        _ended[i] = true;
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    Vector<FiniteTimeAction*> clones;
    for (FiniteTimeAction* action : _actions) {
        clones.pushBack(action->clone());
    }
    return create(clones);
}

Spawn* Spawn::reverse() const {
    Vector<FiniteTimeAction*> reverses;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* reversed = action->reverse();
        if (!reversed) {
            return nullptr;
        }
        // With durations 1 and 3, the short action first ran from 0 to 1, so its reverse waits 2
        // and runs from 2 to 3.
        const float wait = getDuration() - action->getDuration();
        if (wait > 0) {
            reversed = Sequence::create(DelayTime::create(wait), reversed);
        }
        reverses.pushBack(reversed);
    }
    return create(reverses);
}

} // namespace engine
