#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. The director owns it and the scheduler
// calls `update` every frame before any other update. Holds one reference
// to each action it runs; targets are not retained, so a node's actions
// must be removed (`removeAllActionsFromTarget`, which Node's cleanup and
// destructor do) before the node dies. Targets are stepped in the order
// they first got an action, and a target's actions in the order added.
// Any call is safe from inside an action's step: an action added during a
// frame gets its first step in the next frame, a removed one is not
// stepped again, and a removed action is released only once the frame's
// stepping is over.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` and retains it. `paused` is the target's
    // state when it has no entry yet; otherwise the target keeps its state.
    // Refuses (with a log line) a null action or target, or an action that
    // is already running (it has a target).
    void addAction(Action* action, Node* target, bool paused);

    // Stops and removes the action, wherever it runs.
    void removeAction(Action* action);
    // Stops and removes every action of the target and forgets its pause state.
    void removeAllActionsFromTarget(Node* target);
    // Stops and removes the first action of the target with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();

    // The first running action of the target with this tag, not retained
    // for the caller; nullptr when there is none.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    // A paused target's actions are not stepped. Pausing a target with no
    // actions makes actions added later start paused.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by `dt`; an action that
    // is done afterwards is stopped and removed.
    void update(float dt);

private:
    // The first action of `target` with `tag`, or every one when `every`.
    void removeActionsByTag(int tag, Node* target, bool every);
    struct TargetEntry {
        Node* target = nullptr;
        // A removed action leaves a null slot until the frame's stepping ends.
        std::vector<Action*> actions;
        size_t liveCount = 0;
        bool paused = false;
        bool removed = false;
    };

    // Defers compaction and releases while the manager is being walked.
    class BusyScope;

    TargetEntry* findEntry(const Node* target) const;
    TargetEntry& makeEntry(Node* target, bool paused);
    void detach(TargetEntry& entry, size_t index);
    void forgetIfIdle(TargetEntry& entry);
    void compact();

    std::vector<std::unique_ptr<TargetEntry>> _entries;
    std::unordered_map<const Node*, TargetEntry*> _byTarget;
    // Detached actions, released once no walk is in progress.
    std::vector<Action*> _released;
    int _busy = 0;
    bool _stepping = false;
    bool _pendingChanges = false;
};

} // namespace engine
