#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Eases with bounces, like a ball dropped on the end (out) or on the start (in); the curves are tween::bounceEaseIn, Out and InOut.
// Each create returns an autoreleased ease of the action, or nullptr when
// the action is null.

class EaseBounceIn;
class EaseBounceOut;
class EaseBounceInOut;

class EaseBounceIn : public EaseCurveAction<EaseBounceIn, EaseBounceOut, tween::bounceEaseIn> {
protected:
    friend ActionEase;
    EaseBounceIn() = default;
};

class EaseBounceOut : public EaseCurveAction<EaseBounceOut, EaseBounceIn, tween::bounceEaseOut> {
protected:
    friend ActionEase;
    EaseBounceOut() = default;
};

class EaseBounceInOut : public EaseCurveAction<EaseBounceInOut, EaseBounceInOut, tween::bounceEaseInOut> {
protected:
    friend ActionEase;
    EaseBounceInOut() = default;
};

} // namespace engine
