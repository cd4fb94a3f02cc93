#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/PositionTracker.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves its node by `delta` over the duration, relative to where the node
// is at the start. Several relative moves on one node add up.
class MoveBy : public ActionInterval {
public:
    // An autoreleased action, or nullptr.
    static MoveBy* create(float duration, const Vec2& delta);
    virtual bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    // A MoveBy of -delta over the same duration.
    MoveBy* reverse() const override;

    const Vec2& getDelta() const { return _delta; }

protected:
    MoveBy() = default;
    void setDelta(const Vec2& delta) { _delta = delta; }

private:
    using ActionInterval::initWithDuration;

    Vec2 _delta;
    PositionTracker _tracker;
};

} // namespace engine
