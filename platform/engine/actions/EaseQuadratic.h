#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Eases with a square curve; the curves are tween::quadraticEaseIn, Out and InOut.
// Each create returns an autoreleased ease of the action, or nullptr when
// the action is null.

class EaseQuadraticActionIn;
class EaseQuadraticActionOut;
class EaseQuadraticActionInOut;

class EaseQuadraticActionIn : public EaseCurveAction<EaseQuadraticActionIn, EaseQuadraticActionOut, tween::quadraticEaseIn> {
protected:
    friend ActionEase;
    EaseQuadraticActionIn() = default;
};

class EaseQuadraticActionOut : public EaseCurveAction<EaseQuadraticActionOut, EaseQuadraticActionIn, tween::quadraticEaseOut> {
protected:
    friend ActionEase;
    EaseQuadraticActionOut() = default;
};

class EaseQuadraticActionInOut : public EaseCurveAction<EaseQuadraticActionInOut, EaseQuadraticActionInOut, tween::quadraticEaseInOut> {
protected:
    friend ActionEase;
    EaseQuadraticActionInOut() = default;
};

} // namespace engine
