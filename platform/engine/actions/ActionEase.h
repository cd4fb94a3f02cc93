#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/CreateHelper.h"

namespace engine {

// Runs an interval action along an easing curve: the same duration, with
// the progress passed through `ease`. The action is retained, not copied.
// A subclass supplies the curve, `clone` and `reverse`; reversing an "in"
// curve gives the "out" one on the reversed action, and in-out stays in-out.
class ActionEase : public ActionInterval {
public:
    // False (with a log line) when the action is null.
    virtual bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionEase() = default;
    // The eased progress for the linear progress `t` in [0, 1].
    virtual float ease(float t) const = 0;

    // The usual `create` body: a new Ease wrapping `action`, autoreleased, or nullptr.
    template <class Ease, class... Settings>
    static Ease* make(ActionInterval* action, Settings... settings) {
        auto* eased = new Ease(settings...);
        return autoreleasedOrNull(eased, eased->initWithAction(action));
    }

private:
    using ActionInterval::initWithDuration;

    ActionInterval* _inner = nullptr;
};

// The ease with a fixed curve `Curve` whose reverse is `Reverse` (itself
// for in-out curves). Self is the class being defined.
template <class Self, class Reverse, float (*Curve)(float)>
class EaseCurveAction : public ActionEase {
public:
    // An autoreleased ease of `action`, or nullptr when `action` is null.
    static Self* create(ActionInterval* action) { return make<Self>(action); }
    // The same curve on a clone of the action.
    ActionInterval* clone() const override { return Self::create(getInnerAction()->clone()); }
    // The mirrored curve on the action's reverse; none when it has none.
    ActionInterval* reverse() const override {
        ActionInterval* reversed = getInnerAction()->reverse();
        return reversed ? Reverse::create(reversed) : nullptr;
    }

protected:
    float ease(float t) const override { return Curve(t); }
};

} // namespace engine
