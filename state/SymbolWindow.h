#pragma once

#include "state/SymbolPayTable.h"

#include <array>
#include <string>
#include <vector>

namespace slots_kelvo {

// A spin's visible window as symbol numbers of a SymbolPayTable: fixed storage,
// so scoring a window allocates nothing.
struct SymbolWindow {
    static constexpr int kMaxReels = 8;
    static constexpr int kRows = 3;

    // Numbers the names of `matrix` (one entry per reel, rows top down);
    // reels past kMaxReels are left out and missing rows hold kNone.
    static SymbolWindow from(SymbolPayTable& table, const std::vector<std::vector<std::string>>& matrix);

    // kNone outside the window.
    int at(int reel, int row) const {
        if (reel < 0 || reel >= reels || row < 0 || row >= kRows) {
            return SymbolPayTable::kNone;
        }
        return cells[static_cast<size_t>(reel * kRows + row)];
    }

    int reels = 0;
    std::array<int, kMaxReels * kRows> cells{};
};

} // namespace slots_kelvo
