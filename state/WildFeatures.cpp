/*
 * Holds the cell rules of the wild features, working only on the window, strip and lines passed
 * in. Some functions change the window, while others only pick stops, cells or reels and leave the
 * change to the caller. A reel outside the window is ignored.
 */
#include "state/WildFeatures.h"

#include "core/ScoredLine.h"
#include "state/ReelDraw.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

constexpr int kRows = 3;
// Five reels of three rows, so the wild magic never reaches a sixth reel.
constexpr int kMagicCells = 15;

const std::string kWild = "Wild";

} // namespace

bool isWildName(const std::string& name) {
    return name == "Wild" || name == "Wild2" || name == "Wild3";
}

bool turnWildsIntoWild3(Window& window, int reel) {
    if (reel < 0 || static_cast<size_t>(reel) >= window.size()) {
        return false;
    }
    bool changed = false;
    for (std::string& cell : window[static_cast<size_t>(reel)]) {
        if (isWildName(cell)) {
            cell = "Wild3";
            changed = true;
        }
    }
    return changed;
}

void fillReelWithWild(Window& window, int reel) {
    if (reel < 0 || static_cast<size_t>(reel) >= window.size()) {
        return;
    }
    for (std::string& cell : window[static_cast<size_t>(reel)]) {
        cell = kWild;
    }
}

bool showsWildWithScatterOrBonus(const std::vector<std::string>& reelWindow) {
    // Only a plain "Wild" counts here; "Wild2" or "Wild3" beside a Scatter does not mark the reel.
    return reelShows(reelWindow, kWild) && (reelShows(reelWindow, "Scatter") || reelShows(reelWindow, "Bonus"));
}

int firstStopWithoutWildWithScatterOrBonus(const std::vector<std::string>& strip) {
    for (int stop = 0; stop < static_cast<int>(strip.size()); ++stop) {
        if (!showsWildWithScatterOrBonus(reelWindowAt(strip, stop))) {
            return stop;
        }
    }
    // An empty strip ends here too, as it has no stop to test.
    return -1;
}

int drawMagicWildCell(const Window& window, const std::vector<int>& chosen) {
    auto qualifies = [&](int cell) {
        const size_t reel = static_cast<size_t>(cell / kRows);
        const size_t row = static_cast<size_t>(cell % kRows);
        // The draw spans 15 cells whatever the window's size: on a window of 4 reels, cell 14 is
        // reel 4, row 2, and is turned down.
        if (reel >= window.size() || row >= window[reel].size()) {
            return false;
        }
        const std::string& name = window[reel][row];
        return name != "Scatter" && name != "Bonus" && std::find(chosen.begin(), chosen.end(), cell) == chosen.end();
    };
    return drawAccepted(kMagicCells, [] { return drawAbsoluteBelow(kMagicCells); }, qualifies);
}

void findWildInLineReels(const Window& window, const std::vector<ScoredLine*>& lines, std::vector<int>& reels,
                         std::vector<int>& rows) {
    for (size_t reel = 0; reel < window.size(); ++reel) {
        for (const ScoredLine* line : lines) {
            if (line->score <= 0 || line->wildCount <= 0 || static_cast<int>(reel) > line->count ||
                reel >= line->pattern.size()) {
                continue;
            }
            const int row = line->pattern[reel];
            // The pattern's row is checked against the window before the cell is read, so a row
            // the reel lacks just moves on to the next line.
            if (row >= 0 && static_cast<size_t>(row) < window[reel].size() &&
                window[reel][static_cast<size_t>(row)] == kWild) {
                reels.push_back(static_cast<int>(reel));
                rows.push_back(row);
                // One line is enough to mark a reel. Stopping here adds each reel at most once per
                // call and keeps `reels` and `rows` paired by index.
                break;
            }
        }
    }
}

} // namespace slots_kelvo
