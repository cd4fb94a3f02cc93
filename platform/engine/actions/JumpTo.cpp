/*
 * Turns a fixed destination into the relative hops of JumpBy. The destination is stored at init,
 * and each start works out the delta from where the node is then; JumpBy's update does the moving.
 */
#include "engine/actions/JumpTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned int jumps) {
    auto* action = new JumpTo();
    return autoreleasedOrNull(action, action->initWithPosition(duration, position, height, jumps));
}

bool JumpTo::initWithPosition(float duration, const Vec2& position, float height, unsigned int jumps) {
    _endPosition = position;
    return JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // From (10, 0) to (50, 20) this gives a delta of (40, 20), replacing the zero passed at init.
    setDelta(_endPosition - target->getPosition());
}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), _endPosition, getHeight(), getJumps());
}

} // namespace engine
