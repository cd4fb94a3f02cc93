/*
 * Steps actions grouped by target, while letting those actions add, pause and remove others in the
 * middle of the walk. Entries sit in a vector for order and in a map for lookup by node. Removal
 * has two phases: the slot is emptied and the action stopped at once, then erasing and releasing
 * wait until the outermost busy scope closes. That is why indices and entry references held by an
 * outer loop stay valid through nested calls. An entry is dropped once it has no live action and
 * is not paused.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

// Scopes nest by counting: each closing one tries to compact, but only the outermost brings the
// count to 0 and gets through. When a step calls removeActionByTag, the count goes 1, 2, 1 and the
// cleanup waits for update to end.
class ActionManager::BusyScope {
public:
    explicit BusyScope(ActionManager& manager) : _manager(manager) { ++_manager._busy; }
    ~BusyScope() {
        --_manager._busy;
        _manager.compact();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ActionManager& _manager;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    auto position = _byTarget.find(target);
    return position == _byTarget.end() ? nullptr : position->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("actions", "addAction needs an action and a target; nothing started");
        return;
    }
    if (action->getTarget()) {
        log("actions", "action already running on a node; clone it to run the same settings again");
        return;
    }
    TargetEntry* entry = findEntry(target);
    TargetEntry& owner = entry ? *entry : makeEntry(target, paused);
    action->retain();
    owner.actions.push_back(action);
    ++owner.liveCount;
    // Starting an action may call back into the manager, so the action is listed first and cleanup
    // is held off until the start returns.
    BusyScope busy(*this);
    action->startWithTarget(target);
}

ActionManager::TargetEntry& ActionManager::makeEntry(Node* target, bool paused) {
    // Each entry is allocated on its own, so growing the vector moves only pointers and the map's
    // values remain valid.
    _entries.push_back(std::make_unique<TargetEntry>());
    TargetEntry& entry = *_entries.back();
    entry.target = target;
    entry.paused = paused;
    _byTarget[target] = &entry;
    return entry;
}

// Empties the slot and queues the reference before stopping the action, so a stop that calls the
// manager finds it already removed and cannot detach it twice. The queued reference keeps the
// action alive until compact.
void ActionManager::detach(TargetEntry& entry, size_t index) {
    Action* action = entry.actions[index];
    entry.actions[index] = nullptr;
    --entry.liveCount;
    _pendingChanges = true;
    _released.push_back(action);
    action->stop();
}

// A paused entry stays even when empty, since it is what remembers the pause. The removed check
// matters because the node may have got a newer entry in the meantime, and erasing by node would
// drop that one from the map.
void ActionManager::forgetIfIdle(TargetEntry& entry) {
    if (entry.liveCount == 0 && !entry.paused && !entry.removed) {
        entry.removed = true;
        _byTarget.erase(entry.target);
        _pendingChanges = true;
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    BusyScope busy(*this);
    // The lookup uses the original target because wrappers can change the current one.
    TargetEntry* entry = findEntry(action->getOriginalTarget());
    if (!entry) {
        return;
    }
    auto position = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (position != entry->actions.end()) {
        detach(*entry, static_cast<size_t>(position - entry->actions.begin()));
        forgetIfIdle(*entry);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    BusyScope busy(*this);
    // Walks by index and rereads the size, since stopping an action may append to this list;
    // anything appended here is removed too.
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]) {
            detach(*entry, i);
        }
    }
    // Clearing the pause lets forgetIfIdle drop the entry, which removeAllActions needs for its
    // loop to end.
    entry->paused = false;
    forgetIfIdle(*entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeActionsByTag(tag, target, false);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeActionsByTag(tag, target, true);
}

void ActionManager::removeActionsByTag(int tag, Node* target, bool every) {
    TargetEntry* entry = findEntry(target);
    if (!entry || tag == Action::INVALID_TAG) {
        return;
    }
    BusyScope busy(*this);
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            detach(*entry, i);
            if (!every) {
                break;
            }
        }
    }
    forgetIfIdle(*entry);
}

void ActionManager::removeAllActions() {
    while (!_byTarget.empty()) {
        removeAllActionsFromTarget(const_cast<Node*>(_byTarget.begin()->first));
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry || tag == Action::INVALID_TAG) {
        return nullptr;
    }
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry ? entry->liveCount : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : _byTarget) {
        count += entry.second->liveCount;
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) {
        return;
    }
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = true;
    } else {
        makeEntry(target, true);
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) {
        BusyScope busy(*this);
        entry->paused = false;
        forgetIfIdle(*entry);
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (_stepping) {
        log("actions", "update called from inside an action's step; ignored");
        return;
    }
    _stepping = true;
    BusyScope busy(*this);
    // Entries and actions added from here on wait for the next frame.
    const size_t entryCount = _entries.size();
    for (size_t i = 0; i < entryCount; ++i) {
        TargetEntry& entry = *_entries[i];
        const size_t actionCount = entry.actions.size();
        for (size_t j = 0; j < actionCount && !entry.removed && !entry.paused; ++j) {
            Action* action = entry.actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            // The step may have removed this action or every action of the target.
            if (entry.actions[j] == action && action->isDone()) {
                detach(entry, j);
            }
        }
        forgetIfIdle(entry);
    }
    _stepping = false;
}

void ActionManager::compact() {
    if (_busy > 0 || !_pendingChanges) {
        return;
    }
    _pendingChanges = false;
    for (auto& entry : _entries) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& entry) { return entry->removed; }),
                   _entries.end());
    // Releasing can destroy actions and lead back into the manager, so the queue is moved to a
    // local list first and the loop does not run over a vector that may change.
    std::vector<Action*> released;
    released.swap(_released);
    for (Action* action : released) {
        action->release();
    }
}

} // namespace engine
