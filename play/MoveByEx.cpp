/*
 * Moves a group of nodes in step, each from its own recorded start. setTargets has to come before
 * the action runs, because update works from the positions recorded there and does not read where
 * the nodes are now. On each step the progress t scales the one shared delta.
 */
#include "play/MoveByEx.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace slots_kelvo {

MoveByEx* MoveByEx::create(float duration, const engine::Vec2& delta) {
    auto* move = new MoveByEx();
    return engine::autoreleasedOrNull(move, move->initWithDuration(duration, delta));
}

bool MoveByEx::initWithDuration(float duration, const engine::Vec2& displacement) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    delta = displacement;
    return true;
}

void MoveByEx::setTargets(const engine::Vector<engine::Node*>& nodes) {
    targets = nodes;
    startPositions.clear();
    for (engine::Node* node : targets) {
        startPositions.push_back(node->getPosition());
    }
}

MoveByEx* MoveByEx::clone() const {
    MoveByEx* copy = create(getDuration(), delta);
    if (copy) {
        copy->setTargets(targets);
    }
    return copy;
}

// The opposite records its starts at this call, so it brings the targets back only if it is made
// after the move has ended.
MoveByEx* MoveByEx::reverse() const {
    MoveByEx* opposite = create(getDuration(), engine::Vec2(-delta.x, -delta.y));
    if (opposite) {
        opposite->setTargets(targets);
    }
    return opposite;
}

void MoveByEx::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    runnerStartPosition = target ? target->getPosition() : engine::Vec2();
}

void MoveByEx::update(float t) {
    if (!getTarget()) {
        return;
    }
    for (size_t i = 0; i < targets.size() && i < startPositions.size(); ++i) {
        const engine::Vec2& start = startPositions[i];
        // With start (10, 50), delta (0, -100) and t 0.25 the node stands at (10, 25); working
        // from the start lets no rounding add up.
        targets.at(i)->setPosition(start.x + delta.x * t, start.y + delta.y * t);
    }
}

} // namespace slots_kelvo
