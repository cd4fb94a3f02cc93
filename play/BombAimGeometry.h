#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace slots_kelvo {

// Where the bomb's aim lets the player tap, as plain arithmetic: the reel
// window is 5 x 3 cells centred 24 above the screen's centre; each column
// has a hole a margin narrower on either side, and a touch zone from a
// margin left of the column to a margin left of its right edge, so a tap
// in the gap right of a hole belongs to the next column. The spell panel
// keeps a hole of its own, through which its buttons stay usable. All in
// the screen's (scene) coordinates.
namespace BombAimGeometry {

constexpr int NO_COLUMN = -1;

struct Frame {
    // The visible size.
    engine::Size screen;
    // One reel cell.
    engine::Size cell;
    // How far the holes and zones stand in from the columns: 15, or 20 on a tablet.
    float margin = 0;
    // The y of the spell panel's top edge.
    float panelTop = 0;
};

// The margin of the phone or tablet layout.
float marginFor(bool tablet);

// The hole over `column`'s three visible cells.
engine::Rect columnHole(const Frame& frame, int column);
// The hole over the spell panel's buttons: 180 wide, 480 high, its top 130
// below the panel's top, at the right edge.
engine::Rect panelHole(const Frame& frame);
// A touch here goes on to the spell panel.
bool inPanelHole(const Frame& frame, const engine::Vec2& touch);
// The column whose touch zone holds `touch`, or NO_COLUMN.
int columnAt(const Frame& frame, const engine::Vec2& touch);
// The point a column's marker is anchored at (its left middle).
engine::Vec2 markerPosition(const Frame& frame, int column);
// The centre of an explosion on `row` (0 to 2, top down) of `column`.
engine::Vec2 explosionPosition(const Frame& frame, int column, int row);

} // namespace BombAimGeometry

} // namespace slots_kelvo
