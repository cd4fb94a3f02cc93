/*
 * Reuses MoveBy for a move to a fixed point: init stores the point with a zero delta, and each
 * start replaces that delta.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    return autoreleasedOrNull(action, action->initWithPosition(duration, position));
}

bool MoveTo::initWithPosition(float duration, const Vec2& position) {
    _endPosition = position;
    return MoveBy::initWithDuration(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out again at each start, so a second run from the end point has a delta of zero.
    setDelta(_endPosition - target->getPosition());
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), _endPosition);
}

} // namespace engine
