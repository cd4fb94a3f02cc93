#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Eases with an exponential curve: almost still, then fast (in) or the opposite (out); the curves are tween::expoEaseIn, Out and InOut.
// Each create returns an autoreleased ease of the action, or nullptr when
// the action is null.

class EaseExponentialIn;
class EaseExponentialOut;
class EaseExponentialInOut;

class EaseExponentialIn : public EaseCurveAction<EaseExponentialIn, EaseExponentialOut, tween::expoEaseIn> {
protected:
    friend ActionEase;
    EaseExponentialIn() = default;
};

class EaseExponentialOut : public EaseCurveAction<EaseExponentialOut, EaseExponentialIn, tween::expoEaseOut> {
protected:
    friend ActionEase;
    EaseExponentialOut() = default;
};

class EaseExponentialInOut : public EaseCurveAction<EaseExponentialInOut, EaseExponentialInOut, tween::expoEaseInOut> {
protected:
    friend ActionEase;
    EaseExponentialInOut() = default;
};

} // namespace engine
