#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/BezierConfig.h"
#include "engine/actions/PositionTracker.h"

namespace engine {

// Moves its node along a cubic Bézier curve whose points are offsets from
// where the node is at the start. Adds up with other relative moves.
class BezierBy : public ActionInterval {
public:
    // An autoreleased action, or nullptr.
    static BezierBy* create(float duration, const BezierConfig& config);
    virtual bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    // The same curve travelled backwards, ending where this one started.
    BezierBy* reverse() const override;

    const BezierConfig& getConfig() const { return _config; }

protected:
    BezierBy() = default;
    // The curve actually followed from the start; BezierTo sets it when it starts.
    void setRelativeConfig(const BezierConfig& config) { _relative = config; }

private:
    using ActionInterval::initWithDuration;

    BezierConfig _config;
    BezierConfig _relative;
    PositionTracker _tracker;
};

} // namespace engine
