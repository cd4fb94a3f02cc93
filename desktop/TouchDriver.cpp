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
