#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action faster or slower: every frame's dt is multiplied
// by the speed (2 runs it in half the time). The speed can change while it
// runs. Done when the action is. The action is retained, not copied.
class Speed : public Action {
public:
    // An autoreleased action, or nullptr (with a log line) when the action
    // is null. Negative speeds count as 0 (paused).
    static Speed* create(ActionInterval* action, float speed);
    virtual bool initWithAction(ActionInterval* action, float speed);
    ~Speed() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return _inner->isDone(); }
    // The same speed on a clone of the action.
    Speed* clone() const override;
    // The same speed on the action's reverse; none when it has none.
    Speed* reverse() const override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed);
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    Speed() = default;

private:
    ActionInterval* _inner = nullptr;
    float _speed = 1;
};

} // namespace engine
