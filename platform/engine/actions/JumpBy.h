#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/PositionTracker.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves its node by `delta` over the duration in `jumps` equal parabolic
// hops of `height` points above the straight line, relative to where the
// node is at the start. Adds up with other relative moves on the node.
class JumpBy : public ActionInterval {
public:
    // An autoreleased action, or nullptr. Zero jumps move in a straight line.
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned int jumps);
    virtual bool initWithDuration(float duration, const Vec2& delta, float height, unsigned int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    // The same hops back by -delta.
    JumpBy* reverse() const override;

    const Vec2& getDelta() const { return _delta; }
    float getHeight() const { return _height; }
    unsigned int getJumps() const { return _jumps; }

protected:
    JumpBy() = default;
    void setDelta(const Vec2& delta) { _delta = delta; }

private:
    using ActionInterval::initWithDuration;

    Vec2 _delta;
    float _height = 0;
    unsigned int _jumps = 0;
    PositionTracker _tracker;
};

} // namespace engine
