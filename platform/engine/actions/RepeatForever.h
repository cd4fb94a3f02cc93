#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action over and over until removed. Time left over when
// a round ends in the middle of a frame goes into the next round, so the
// rounds keep their rhythm; each round ends with one update(1) and one
// stop. It is never done, so it cannot go into a Sequence or Repeat. The
// action is retained, not copied.
class RepeatForever : public Action {
public:
    // An autoreleased action, or nullptr (with a log line) when the action is null.
    static RepeatForever* create(ActionInterval* action);
    virtual bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    // Repeats a clone of the action.
    RepeatForever* clone() const override;
    // Repeats the action's reverse; none when it has none.
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    RepeatForever() = default;

private:
    ActionInterval* _inner = nullptr;
};

} // namespace engine
