#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace engine {
class Node;
}

namespace slots_kelvo {

// Moves several nodes together by one displacement: the four cells of a
// reel column. The node that runs it is only its clock and is not moved,
// so a column costs one running action.
class MoveByEx : public engine::ActionInterval {
public:
    // An autoreleased move by `delta` over `duration` seconds, without targets.
    static MoveByEx* create(float duration, const engine::Vec2& delta);

    using ActionInterval::initWithDuration;
    bool initWithDuration(float duration, const engine::Vec2& delta);

    // The nodes to move (retained while they are targets), each from where
    // it stands now.
    void setTargets(const engine::Vector<engine::Node*>& nodes);
    const engine::Vector<engine::Node*>& getTargets() const { return targets; }

    // The same move of the same targets, from where they stand when it is made.
    MoveByEx* clone() const override;
    // The opposite move of the same targets.
    MoveByEx* reverse() const override;
    // Records the running node (its position is not used).
    void startWithTarget(engine::Node* target) override;
    // Places target i at its start + delta x t, while the action runs on a node.
    void update(float t) override;

    engine::Vector<engine::Node*> targets;
    std::vector<engine::Vec2> startPositions;
    engine::Vec2 delta;
    engine::Vec2 runnerStartPosition;

private:
    MoveByEx() = default;
};

} // namespace slots_kelvo
