#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager holds one
// reference to each running action and calls `startWithTarget` once, then
// `step` every frame until `isDone`, then `stop`. An action instance runs
// on one target at a time; to run the same settings elsewhere, `clone` it.
// The target is never retained: the manager drops the actions of a node
// when the node is cleaned up or destroyed.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Records the target (and the original target) and starts from the beginning.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed; forgets the target.
    virtual void stop();
    // Advances by `dt` seconds of the frame.
    virtual void step(float dt);
    // Shows the state at progress `t`, 0 at the start and 1 at the end.
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    // A new action with the same settings, autoreleased and not started.
    virtual Action* clone() const = 0;
    // A new autoreleased action doing the opposite, or nullptr when there
    // is none (the default).
    virtual Action* reverse() const { return nullptr; }

    // The node it currently acts on; nullptr before start and after stop.
    Node* getTarget() const { return _target; }
    // Changes what `getTarget` reports; wrappers that run inner actions use it.
    void setTarget(Node* target) { _target = target; }
    // The node it was started on; kept after stop.
    Node* getOriginalTarget() const { return _originalTarget; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

private:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

} // namespace engine
