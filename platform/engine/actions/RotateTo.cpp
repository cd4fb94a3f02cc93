/*
 * Turns a node to given angles by working out a signed turn for each axis at the start, then
 * adding a growing share of it to the rotation read there. A flag chooses whether updates write
 * all three axes or only the screen-plane one.
 */
#include "engine/actions/RotateTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

// The turn from `from` to `to` in [-180, 180].
float shortestTurn(float from, float to) {
    // The quotient is rounded to the nearest whole number, so the result can have either sign: 350
    // - 10 = 340 becomes -20. Ties go to the even quotient, so a difference of 180 stays 180 while
    // 540 becomes -180.
    return std::remainder(to - from, 360.0f);
}

} // namespace

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    return autoreleasedOrNull(action, action->initWithDuration(duration, degrees));
}

RotateTo* RotateTo::create(float duration, const Vec3& degrees) {
    auto* action = new RotateTo();
    return autoreleasedOrNull(action, action->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    _end = Vec3(0, 0, degrees);
    _is3D = false;
    return ActionInterval::initWithDuration(duration);
}

bool RotateTo::initWithDuration(float duration, const Vec3& degrees) {
    _end = degrees;
    _is3D = true;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation3D();
    // Computed for all axes in both forms, though the 2-D form uses only z.
    _turn = Vec3(shortestTurn(_start.x, _end.x), shortestTurn(_start.y, _end.y), shortestTurn(_start.z, _end.z));
}

void RotateTo::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    if (_is3D) {
        target->setRotation3D(_start + _turn * t);
    } else {
        target->setRotation(_start.z + _turn.z * t);
    }
}

RotateTo* RotateTo::clone() const {
    return _is3D ? create(getDuration(), _end) : create(getDuration(), _end.z);
}

} // namespace engine
