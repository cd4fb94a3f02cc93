#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/runtime/ResolutionPolicy.h"

namespace engine {

// Maps the window's frame (pixels, y down from the top-left corner) to the
// game's design coordinates (y up from the bottom-left corner). Without a
// design resolution, one design unit is one pixel.
class DesignResolution {
public:
    // The window's size in pixels; 1280 x 720 by default. Sizes that are
    // not positive are refused with a log line.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    // Refuses (with a log line) sizes that are not positive.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy: under the fixed policies one axis
    // follows the frame's aspect ratio.
    const Size& getWinSize() const { return _winSize; }
    // The part of the design area the frame shows, and its bottom-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // A frame pixel (y down) as a design point (y up).
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;
    // The reverse map, design points (y up) to frame pixels (y down): what
    // the drawing backend applies to the scene.
    AffineTransform getDesignToFrameTransform() const;

private:
    void update();
    // Where the design area's bottom-left corner sits, measured up from the frame's bottom-left.
    Vec2 frameOffset() const;

    Size _frameSize{1280, 720};
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    bool _hasDesign = false;
    Size _winSize{1280, 720};
    float _scaleX = 1;
    float _scaleY = 1;
};

} // namespace engine
