#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions side by side from the same start; its duration is the
// longest of theirs. Each action ends (update(1), then stop) at its own
// duration. Like Sequence it retains, not copies, the actions it is given,
// so one action instance may appear only once.
class Spawn : public ActionInterval {
public:
    // An autoreleased spawn, or nullptr (with a log line) when an action is
    // null or given twice.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    // Spawn::create(a, b, c): the same as create({a, b, c}).
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    virtual bool initWithActions(const Vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // A spawn of clones of the actions.
    Spawn* clone() const override;
    // A spawn of the reverses, each delayed to end together at the start;
    // none when an action has no reverse.
    Spawn* reverse() const override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Spawn() = default;

private:
    using ActionInterval::initWithDuration;

    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _ended;
};

} // namespace engine
