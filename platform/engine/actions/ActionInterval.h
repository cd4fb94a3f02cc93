#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Each step adds the frame's dt to the
// elapsed time, except the first, which starts at 0; `update` receives
// elapsed / duration clamped to [0, 1]. A zero duration gets update(1) on
// its first step and is then done.
class ActionInterval : public FiniteTimeAction {
public:
    // The subclass's `create` calls this with its duration.
    virtual bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Seconds since the start; 0 until the second step.
    float getElapsed() const { return _elapsed; }
    // Whether the next step is the first after start.
    bool isFirstTick() const { return _firstTick; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;

private:
    float _elapsed = 0;
    bool _firstTick = true;
};

} // namespace engine
