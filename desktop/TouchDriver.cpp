/*
 * Simulates one finger by converting world points to frame pixels and calling the input view's
 * touch handlers. Presses, moves and releases share _down and the last frame point. startDrag only
 * presses and sets up the steps; each later call of advance makes one move or, when none is left,
 * lifts the finger.
 */
#include "desktop/TouchDriver.h"

#include "engine/input/InputView.h"
#include "engine/runtime/Director.h"

#include <cstdint>

namespace desktop {

namespace {

// The same finger as the window's mouse: the two never press at once.
constexpr intptr_t kFinger = 0;

} // namespace

void TouchDriver::press(const engine::Vec2& worldPoint) {
    if (_down) {
        return;
    }
    _down = true;
    _frameAt = worldToFrame(worldPoint);
    engine::Director::getInstance()->getInputView()->handleTouchesBegin(1, &kFinger, &_frameAt.x, &_frameAt.y);
}

void TouchDriver::moveTo(const engine::Vec2& worldPoint) {
    if (!_down) {
        return;
    }
    _frameAt = worldToFrame(worldPoint);
    engine::Director::getInstance()->getInputView()->handleTouchesMove(1, &kFinger, &_frameAt.x, &_frameAt.y);
}

void TouchDriver::startDrag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    press(from);
    _dragTo = to;
    // At least one step, so the division below never has a zero divisor.
    _dragStepsLeft = steps > 0 ? steps : 1;
    _dragStep = (to - from) / static_cast<float>(_dragStepsLeft);
}

bool TouchDriver::advance() {
    if (!_down) {
        return false;
    }
    if (_dragStepsLeft > 0) {
        // Points are counted back from the end: a drag from x 0 to 100 in 4 steps moves to 25, 50,
        // 75 and 100.
        --_dragStepsLeft;
        // The last move lands exactly on the end, whatever the rounding.
        const engine::Vec2 next = _dragStepsLeft == 0 ? _dragTo : _dragTo - _dragStep * static_cast<float>(_dragStepsLeft);
        moveTo(next);
        return true;
    }
    release();
    return true;
}

void TouchDriver::release() {
    if (!_down) {
        return;
    }
    _down = false;
    engine::Director::getInstance()->getInputView()->handleTouchesEnd(1, &kFinger, &_frameAt.x, &_frameAt.y);
}

engine::Vec2 TouchDriver::worldToFrame(const engine::Vec2& worldPoint) {
    return engine::Director::getInstance()->getDesignResolution().getDesignToFrameTransform().apply(worldPoint);
}

} // namespace desktop
