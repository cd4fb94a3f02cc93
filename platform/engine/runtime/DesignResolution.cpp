/*
 * Works out how the design area is scaled and centred in the window's frame. Both setters store
 * their input and call `update`, which recomputes the scales and the effective design size from
 * scratch, so they may be called in either order. The conversions and the visible area are then
 * derived from those results on request.
 */
#include "engine/runtime/DesignResolution.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The finite test is needed because infinity would pass the comparison with zero. `update` relies
// on this check, as it divides by these sizes.
bool isUsableSize(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}
} // namespace

void DesignResolution::setFrameSize(float width, float height) {
    if (!isUsableSize(width, height)) {
        log("director", "frame size %f x %f refused; keeping %f x %f", width, height, _frameSize.width,
            _frameSize.height);
        return;
    }
    _frameSize = {width, height};
    update();
}

void DesignResolution::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!isUsableSize(width, height)) {
        log("director", "design resolution %f x %f refused", width, height);
        return;
    }
    _designSize = {width, height};
    _policy = policy;
    _hasDesign = true;
    update();
}

void DesignResolution::update() {
    if (!_hasDesign) {
        _winSize = _frameSize;
        _scaleX = _scaleY = 1;
        return;
    }
    _winSize = _designSize;
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // For a 1280 x 720 frame and a 960 x 640 design the axis scales are about 1.333 and 1.125.
    // EXACT_FIT keeps both and stretches, NO_BORDER takes 1.333 and SHOW_ALL 1.125. FIXED_HEIGHT
    // uses 1.125 and widens the design to about 1138; FIXED_WIDTH uses 1.333 and lowers its height
    // to 540.
    switch (_policy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    case ResolutionPolicy::NO_BORDER:
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        _scaleX = _scaleY;
        _winSize.width = _frameSize.width / _scaleX;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        _scaleY = _scaleX;
        _winSize.height = _frameSize.height / _scaleY;
        break;
    }
}

Size DesignResolution::getVisibleSize() const {
    // Only NO_BORDER crops the design area: in the example above 540 of 640 units are visible in
    // height, so the visible origin is at y = 50.
    if (_hasDesign && _policy == ResolutionPolicy::NO_BORDER) {
        return {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
    }
    return _winSize;
}

Vec2 DesignResolution::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return {(_winSize.width - visible.width) / 2, (_winSize.height - visible.height) / 2};
}

Vec2 DesignResolution::convertFramePointToDesign(const Vec2& framePoint) const {
    const Vec2 offset = frameOffset();
    // With SHOW_ALL at scale 1.125 the side bars are 100 pixels wide, so frame point (100, 720)
    // becomes design point (0, 0). Points on the bars give coordinates outside the design area.
    return {(framePoint.x - offset.x) / _scaleX, (_frameSize.height - framePoint.y - offset.y) / _scaleY};
}

AffineTransform DesignResolution::getDesignToFrameTransform() const {
    const Vec2 offset = frameOffset();
    // Must stay the inverse of `convertFramePointToDesign`, or touches would no longer match what
    // is drawn.
    return {_scaleX, 0, 0, -_scaleY, offset.x, _frameSize.height - offset.y};
}

Vec2 DesignResolution::frameOffset() const {
    // The design area is centred in the frame (bars with SHOW_ALL, cropped with NO_BORDER).
    return {(_frameSize.width - _winSize.width * _scaleX) / 2, (_frameSize.height - _winSize.height * _scaleY) / 2};
}

} // namespace engine
