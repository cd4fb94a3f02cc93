/*
 * Interpolates a radius and two angles linearly from given start values and writes the angles to
 * the node as a 3-D rotation. The start angles are not taken from the node, so the first update
 * puts it at the given ones whatever its x and y turns were.
 */
#include "engine/actions/OrbitCamera.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera();
    return autoreleasedOrNull(
        action, action->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                   float angleX, float deltaAngleX) {
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    // Lets getCurrentRadius() return the start radius before the first update.
    _currentRadius = radius;
    return ActionInterval::initWithDuration(duration);
}

void OrbitCamera::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    _currentRadius = _radius + _deltaRadius * t;
    // setRotation3D takes all three axes, so the present z turn is read on each update and passed
    // back unchanged.
    const float screenTurn = target->getRotation();
    target->setRotation3D({_angleX + _deltaAngleX * t, _angleZ + _deltaAngleZ * t, screenTurn});
}

OrbitCamera* OrbitCamera::clone() const {
    return create(getDuration(), _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const {
    // Begins at the end values with negated deltas: a Z angle of 0 with delta 90 becomes 90 with
    // delta -90.
    return create(getDuration(), _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

} // namespace engine
