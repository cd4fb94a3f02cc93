#pragma once

#include "state/SymbolPayTable.h"
#include "state/SymbolWindow.h"

#include <string>
#include <vector>

namespace slots_kelvo {

// One paying line found by the scoring, before it becomes a ScoredLine.
struct LineWin {
    int line = 0;
    bool reversed = false;
    // The paying symbol's number; that of "Bonus" when the bonus pays.
    int symbol = SymbolPayTable::kNone;
    int count = 0;
    int wildCount = 0;
    int wild2Count = 0;
    int wild3Count = 0;
    int bonusCount = 0;
    // The run's pay times the line's wild multiplier, in line-bet units.
    int score = 0;
    int bonusScore = 0;
};

// The paying lines of a window and the spin totals they add up to. Sums
// are 64-bit so that no pay table can wrap them.
struct WindowScore {
    void clear();

    // In evaluation order.
    std::vector<LineWin> wins;
    // Sum of the line scores, in line-bet units.
    long long lineWin = 0;
    // Sum of the scores of the right-to-left lines.
    long long reverseWin = 0;
    int bonusCount = 0;
    int bonusWin = 0;
    int bonusLineCount = 0;
    bool fiveOfAKind = false;
};

// The payline scoring as pure functions over a SymbolPayTable and symbol numbers;
// every number of a line must be one of the table's.

// Length of the run beginning at `start`: cells equal to ids[start] or, with
// `allowWild`, any wild. 0 when `start` is outside the line.
int sameSymbolCount(const SymbolPayTable& table, const int* ids, int length, int start, bool allowWild);

// Scores one line of `length` symbols into `out` and, when
// `rightToLeftPass` and the line is not five of a kind, scores it again
// reversed. Returns true when it reversed `ids` in place for that pass.
bool scoreLine(const SymbolPayTable& table, int* ids, int length, int line, bool reversed, bool rightToLeftPass,
               WindowScore& out);

// Empties `out`, then scores lines 0 to lineCount - 1 of `window`. A line
// that `paylines` lacks, or one that crosses a cell outside the window, is
// not scored.
void scoreWindow(const SymbolPayTable& table, const SymbolWindow& window, const std::vector<std::vector<int>>& paylines,
                 int lineCount, bool rightToLeftPass, WindowScore& out);

// Red, green and blue from six hexadecimal digits ("FF8000" gives 255, 128,
// 0). A channel whose two characters are missing or not hexadecimal is 0.
std::vector<int> parseLineColor(const std::string& text);

} // namespace slots_kelvo
