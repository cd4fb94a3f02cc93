#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace slots_kelvo {

// The reel window's layout: five columns of four cells, row 0 above the
// window and rows 1 to 3 visible, top to bottom.
namespace ReelGeometry {

constexpr int COLUMNS = 5;
constexpr int ROWS = 4;
// The window's clipping node among the reel layer's children.
constexpr int WINDOW_TAG = 1001;
// Cells and their animations inside the window.
constexpr int CELL_Z = 12;
constexpr int ANIMATION_Z = 13;
// Cells are drawn larger on the tablet layout.
constexpr float TABLET_CELL_SCALE = 1.2f;

// The centre of the cell at `row`, `col` in the window's coordinates: the
// halves are truncated to whole points before the cell steps are added.
engine::Vec2 cellCentre(const engine::Size& window, const engine::Size& cell, int row, int col);

// The entry of the cell at `row` of `col` in the play screen's cell list.
constexpr int cellIndex(int col, int row) { return col * ROWS + row; }

} // namespace ReelGeometry

} // namespace slots_kelvo
