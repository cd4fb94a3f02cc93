#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

// Eases with a quarter sine wave: gentle at the eased end; the curves are tween::sineEaseIn, Out and InOut.
// Each create returns an autoreleased ease of the action, or nullptr when
// the action is null.

class EaseSineIn;
class EaseSineOut;
class EaseSineInOut;

class EaseSineIn : public EaseCurveAction<EaseSineIn, EaseSineOut, tween::sineEaseIn> {
protected:
    friend ActionEase;
    EaseSineIn() = default;
};

class EaseSineOut : public EaseCurveAction<EaseSineOut, EaseSineIn, tween::sineEaseOut> {
protected:
    friend ActionEase;
    EaseSineOut() = default;
};

class EaseSineInOut : public EaseCurveAction<EaseSineInOut, EaseSineInOut, tween::sineEaseInOut> {
protected:
    friend ActionEase;
    EaseSineInOut() = default;
};

} // namespace engine
