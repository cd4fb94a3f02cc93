#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action `times` times in a row; its duration is the action's
// times `times`. Each round restarts the action from its start and ends it
// with exactly one update(1) and one stop, so the last round ends exactly
// when the repeat does. The action is retained, not copied.
class Repeat : public ActionInterval {
public:
    // An autoreleased repeat, or nullptr (with a log line) when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    virtual bool initWithAction(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // Repeats a clone of the action.
    Repeat* clone() const override;
    // Repeats the action's reverse; none when it has none.
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }

protected:
    Repeat() = default;

private:
    using ActionInterval::initWithDuration;

    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 0;
    unsigned int _finished = 0;
};

} // namespace engine
