#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTimer;

// Moves a ProgressTimer's percentage from one value to another over the
// duration. On a node that is not a ProgressTimer it does nothing (with a
// log line).
class ProgressFromTo : public ActionInterval {
public:
    // An autoreleased action, or nullptr.
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    virtual bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    // From the end value back to the start value.
    ProgressFromTo* reverse() const override;

    float getFromPercentage() const { return _from; }
    float getToPercentage() const { return _to; }

protected:
    ProgressFromTo() = default;
    // ProgressTo starts from wherever the timer is.
    void setFromPercentage(float from) { _from = from; }
    ProgressTimer* getTimer() const { return _timer; }

private:
    using ActionInterval::initWithDuration;

    float _from = 0;
    float _to = 0;
    ProgressTimer* _timer = nullptr;
};

} // namespace engine
