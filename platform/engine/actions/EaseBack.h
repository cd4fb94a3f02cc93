#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Eases with a pull back before leaving (in) or an overshoot before arriving (out); the curves are tween::backEaseIn, Out and InOut.
// Each create returns an autoreleased ease of the action, or nullptr when
// the action is null.

class EaseBackIn;
class EaseBackOut;
class EaseBackInOut;

class EaseBackIn : public EaseCurveAction<EaseBackIn, EaseBackOut, tween::backEaseIn> {
protected:
    friend ActionEase;
    EaseBackIn() = default;
};

class EaseBackOut : public EaseCurveAction<EaseBackOut, EaseBackIn, tween::backEaseOut> {
protected:
    friend ActionEase;
    EaseBackOut() = default;
};

class EaseBackInOut : public EaseCurveAction<EaseBackInOut, EaseBackInOut, tween::backEaseInOut> {
protected:
    friend ActionEase;
    EaseBackInOut() = default;
};

} // namespace engine
