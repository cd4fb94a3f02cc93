#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Shows its node as seen by a camera orbiting it on a sphere, the turn
// that card flips use. Angles in degrees.
//
// Mapping onto the node (the engine draws 3-D turns as their projection):
// the camera's Z angle, its position around the node's vertical axis, is
// the node's rotation around y; its X angle, the tilt of the orbit, is the
// node's rotation around x. So Z angle 0 faces the node, 90 shows its edge
// (the x scale projects to 0) and 270 to 360 brings it back face on. The
// node's screen-plane rotation is left alone. The radius is kept for
// callers that read it; a projection without perspective does not change
// with distance.
class OrbitCamera : public ActionInterval {
public:
    // An autoreleased action, or nullptr.
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    virtual bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                  float angleX, float deltaAngleX);

    void update(float t) override;
    OrbitCamera* clone() const override;
    // From where this one ends back to where it starts.
    OrbitCamera* reverse() const override;

    float getRadius() const { return _radius; }
    float getDeltaRadius() const { return _deltaRadius; }
    float getAngleZ() const { return _angleZ; }
    float getDeltaAngleZ() const { return _deltaAngleZ; }
    float getAngleX() const { return _angleX; }
    float getDeltaAngleX() const { return _deltaAngleX; }
    // The camera's distance at the last update.
    float getCurrentRadius() const { return _currentRadius; }

protected:
    OrbitCamera() = default;

private:
    using ActionInterval::initWithDuration;

    float _radius = 0;
    float _deltaRadius = 0;
    float _angleZ = 0;
    float _deltaAngleZ = 0;
    float _angleX = 0;
    float _deltaAngleX = 0;
    float _currentRadius = 0;
};

} // namespace engine
