/*
 * Places the reel cells, stepping right by column and down by row from the centre of column 0, row
 * 0.
 */
#include "play/ReelGeometry.h"

namespace slots_kelvo {
namespace ReelGeometry {

engine::Vec2 cellCentre(const engine::Size& window, const engine::Size& cell, int row, int col) {
    const int left = static_cast<int>(window.width / 2 - 2 * cell.width);
    // For a 1265 by 660 window and 253 by 220 cells, left is 126 (cut from 126.5) and top is 770;
    // row 1 then lies at 550.
    const int top = static_cast<int>(window.height / 2 + 2 * cell.height);
    return engine::Vec2(left + col * cell.width, top - row * cell.height);
}

} // namespace ReelGeometry
} // namespace slots_kelvo
