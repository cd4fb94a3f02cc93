#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec3.h"

namespace engine {

// Turns its node to an angle in degrees by the shortest way: each axis
// turns by at most 180 degrees and ends at an angle equal to the one given
// modulo 360 (from 10, a RotateTo 350 turns by -20 and ends at -10). The
// 2-D form turns only the screen-plane rotation; the 3-D form all three.
class RotateTo : public ActionInterval {
public:
    // Autoreleased actions, or nullptr.
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, const Vec3& degrees);
    virtual bool initWithDuration(float duration, float degrees);
    virtual bool initWithDuration(float duration, const Vec3& degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    // None: a turn to an angle has no reverse.
    RotateTo* reverse() const override { return nullptr; }

    const Vec3& getEndAngles() const { return _end; }
    bool is3D() const { return _is3D; }

protected:
    RotateTo() = default;

private:
    using ActionInterval::initWithDuration;

    Vec3 _end;
    Vec3 _start;
    Vec3 _turn;
    bool _is3D = false;
};

} // namespace engine
