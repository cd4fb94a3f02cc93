#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Eases with a decaying spring: the node swings past the end (out) or
// winds up around the start (in). `period` is one swing as a fraction of
// the duration (tween::elasticEaseIn, Out and InOut). Each create returns
// an autoreleased ease of the action, or nullptr when the action is null.

// The elastic ease with curve `Curve` and reverse `Reverse`; Self is the
// class being defined.
template <class Self, class Reverse, float (*Curve)(float, float)>
class EaseElasticAction : public ActionEase {
public:
    static constexpr float DEFAULT_PERIOD = 0.3f;

    static Self* create(ActionInterval* action, float period = DEFAULT_PERIOD) { return make<Self>(action, period); }
    // The same curve and period on a clone of the action.
    ActionInterval* clone() const override { return Self::create(getInnerAction()->clone(), _period); }
    // The mirrored curve on the action's reverse; none when it has none.
    ActionInterval* reverse() const override {
        ActionInterval* reversed = getInnerAction()->reverse();
        return reversed ? Reverse::create(reversed, _period) : nullptr;
    }

    float getPeriod() const { return _period; }
    // Non-positive periods mean the default.
    void setPeriod(float period) { _period = period > 0 ? period : DEFAULT_PERIOD; }

protected:
    explicit EaseElasticAction(float period) { setPeriod(period); }
    float ease(float t) const override { return Curve(t, _period); }

private:
    float _period = DEFAULT_PERIOD;
};

class EaseElasticIn;
class EaseElasticOut;
class EaseElasticInOut;

class EaseElasticIn : public EaseElasticAction<EaseElasticIn, EaseElasticOut, tween::elasticEaseIn> {
protected:
    friend ActionEase;
    using EaseElasticAction::EaseElasticAction;
};

class EaseElasticOut : public EaseElasticAction<EaseElasticOut, EaseElasticIn, tween::elasticEaseOut> {
protected:
    friend ActionEase;
    using EaseElasticAction::EaseElasticAction;
};

class EaseElasticInOut : public EaseElasticAction<EaseElasticInOut, EaseElasticInOut, tween::elasticEaseInOut> {
protected:
    friend ActionEase;
    using EaseElasticAction::EaseElasticAction;
};

} // namespace engine
