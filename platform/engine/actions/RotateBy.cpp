/*
 * Adds a growing share of a fixed turn to the rotation read at the start. Both forms share one
 * Vec3: the 2-D form keeps its angle in z with x and y at zero, and a flag chooses which rotation
 * setter an update calls.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    return autoreleasedOrNull(action, action->initWithDuration(duration, degrees));
}

RotateBy* RotateBy::create(float duration, const Vec3& degrees) {
    auto* action = new RotateBy();
    return autoreleasedOrNull(action, action->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    _angles = Vec3(0, 0, degrees);
    _is3D = false;
    return ActionInterval::initWithDuration(duration);
}

bool RotateBy::initWithDuration(float duration, const Vec3& degrees) {
    _angles = degrees;
    _is3D = true;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::createLike(const Vec3& angles) const {
    // Passing the whole Vec3 for a 2-D turn would choose the 3-D overload, and the copy would then
    // write x and y as well.
    return _is3D ? create(getDuration(), angles) : create(getDuration(), angles.z);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation3D();
}

void RotateBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // The 2-D form leaves the x and y turns to whatever else animates them.
    if (_is3D) {
        // Counted from the stored start, so a change made to these axes by something else is
        // overwritten at the next update, unlike in the moves that use a PositionTracker.
        target->setRotation3D(_start + _angles * t);
    } else {
        // From 30 with a turn of 90, t = 0.5 gives 75.
        target->setRotation(_start.z + _angles.z * t);
    }
}

RotateBy* RotateBy::clone() const {
    return createLike(_angles);
}

RotateBy* RotateBy::reverse() const {
    return createLike(_angles * -1);
}

} // namespace engine
