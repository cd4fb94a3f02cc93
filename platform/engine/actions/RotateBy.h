#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec3.h"

namespace engine {

// Turns its node by an angle in degrees from its rotation at the start:
// the 2-D form turns it clockwise in the screen's plane; the 3-D form turns
// it around x, y and z together (see Node's 3-D rotation), so (0, 180, 0)
// flips it about its vertical axis.
class RotateBy : public ActionInterval {
public:
    // Autoreleased actions, or nullptr.
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, const Vec3& degrees);
    virtual bool initWithDuration(float duration, float degrees);
    virtual bool initWithDuration(float duration, const Vec3& degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    // The opposite turn over the same duration.
    RotateBy* reverse() const override;

    // The 2-D turn is the z of the angles.
    const Vec3& getAngles() const { return _angles; }
    bool is3D() const { return _is3D; }

protected:
    RotateBy() = default;

private:
    using ActionInterval::initWithDuration;
    // A RotateBy of the same form and duration.
    RotateBy* createLike(const Vec3& angles) const;

    Vec3 _angles;
    Vec3 _start;
    bool _is3D = false;
};

} // namespace engine
