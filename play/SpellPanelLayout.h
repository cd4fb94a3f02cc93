#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace slots_kelvo {

// The spell panel's placement rules as plain arithmetic on picture sizes,
// so that they can be checked without pictures. Positions of the panel and
// its open button are in the control bar's space; those of the buttons in
// the panel's own, from its lower-left corner.
namespace SpellPanelLayout {

// The sizes the layout reads: the visible width, the upper edge of the reel
// window, and the pictures of the open button, the panel, the buy and bomb
// buttons and a count badge.
struct Sizes {
    float visibleWidth = 0;
    float reelTop = 0;
    engine::Size openButton;
    engine::Size panel;
    engine::Size buyButton;
    engine::Size bombButton;
    engine::Size badge;
};

// Where each piece goes. The open button is anchored at its right middle,
// the panel at its top-right corner, the buy and spell buttons at their top
// centre, the info button at its bottom centre and the close button at its
// centre.
struct Placement {
    engine::Vec2 openButton;
    engine::Vec2 panel;
    engine::Vec2 buyButton;
    engine::Vec2 bombButton;
    engine::Vec2 wildButton;
    engine::Vec2 boost5Button;
    engine::Vec2 infoButton;
    engine::Vec2 closeButton;
};

// The open button waits just right of the screen, level with the reel
// window's top; the panel stands at the right edge, 100 above it; the
// buttons go down the panel's column right of its 68-point strip: buy,
// then bomb, wild and boost each a button and a sixth of a badge lower.
Placement place(const Sizes& sizes);

// The scale of a badge's count: 1.0 for one digit, 0.8 for two, 0.5 for
// more, and 0.5 for a count below 0 (read as a large unsigned number).
float countScale(int count);

} // namespace SpellPanelLayout

} // namespace slots_kelvo
