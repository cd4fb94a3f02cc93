#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that lasts a known number of seconds, so that sequences,
// repeats and easing can be built on it.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    // Negative or non-finite durations count as 0.
    void setDuration(float duration);

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

private:
    float _duration = 0;
};

} // namespace engine
