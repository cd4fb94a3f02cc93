#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after another; its duration is the sum of theirs.
//
// The sequence retains the actions it is given (it does not copy them), so
// they must not run anywhere else while it runs; `clone` it to run the same
// steps twice at once. Each action is started when its turn comes, gets
// exactly one update(1) and one stop when it ends, also when one frame
// covers several of them, so instant actions fire exactly once. Nested
// actions are driven through `update`, hence only finite-time ones fit.
class Sequence : public ActionInterval {
public:
    // An autoreleased sequence, or nullptr (with a log line) when an action
    // is null. No actions make a sequence of no time that does nothing.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c): the same as create({a, b, c}).
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    virtual bool initWithActions(const Vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // A sequence of clones of the actions.
    Sequence* clone() const override;
    // The reverses in the opposite order; none when an action has none.
    Sequence* reverse() const override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Sequence() = default;

private:
    using ActionInterval::initWithDuration;

    Vector<FiniteTimeAction*> _actions;
    // When each action ends, in seconds from the start of the sequence.
    std::vector<float> _ends;
    // Actions already ended; the one after them may be running.
    size_t _finished = 0;
};

} // namespace engine
