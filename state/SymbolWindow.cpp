/*
 * Converts a window of names into a flat array of symbol numbers, so looking up a name may add it
 * to the table.
 */
#include "state/SymbolWindow.h"

#include <algorithm>

namespace slots_kelvo {

SymbolWindow SymbolWindow::from(SymbolPayTable& table, const std::vector<std::vector<std::string>>& matrix) {
    SymbolWindow window;
    window.reels = static_cast<int>(std::min<size_t>(matrix.size(), kMaxReels));
    for (int reel = 0; reel < window.reels; ++reel) {
        const std::vector<std::string>& rows = matrix[static_cast<size_t>(reel)];
        for (int row = 0; row < kRows; ++row) {
            const bool present = static_cast<size_t>(row) < rows.size();
            // Cells lie reel by reel, so reel 2, row 1 is stored at 2 * 3 + 1 = 7.
            window.cells[static_cast<size_t>(reel * kRows + row)] =
                present ? table.idOf(rows[static_cast<size_t>(row)]) : SymbolPayTable::kNone;
        }
    }
    return window;
}

} // namespace slots_kelvo
