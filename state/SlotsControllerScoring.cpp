/*
 * Turns a spin's symbol matrix into scored lines and totals. getScoredLines brings the shared pay
 * table up to date with the machine's symbols, converts the matrix to that table's ids, scores the
 * window and hands the wins to recordWins, which adds them to the result. Only then is the total
 * multiplied by the bet. getScoredLine does the same for a single line with tables of its own and
 * leaves the bet out.
 */
#include "state/SlotsController.h"

#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "state/PaylineScoring.h"
#include "state/SaturatingInt.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

// Turns the found wins into the result's scored lines and adds their totals.
void recordWins(SlotsController& controller, const SymbolPayTable& table, const WindowScore& score,
                SpinResult* result) {
    for (const LineWin& win : score.wins) {
        const size_t line = static_cast<size_t>(win.line);
        auto* scored = new ScoredLine();
        scored->reversed = win.reversed;
        scored->pattern = controller.paylines[line];
        // A payline beyond the list of colours is given an empty colour text instead of reading
        // past the end.
        scored->color = controller.parsetLineColor(line < controller.lineColors.size() ? controller.lineColors[line]
                                                                                        : std::string());
        scored->count = win.count;
        scored->symbolName = table.name(win.symbol);
        scored->bonusCount = win.bonusCount;
        scored->bonusScore = win.bonusScore;
        scored->wildCount = win.wildCount;
        scored->wild2Count = win.wild2Count;
        scored->wild3Count = win.wild3Count;
        scored->score = win.score;
        result->scoredLines.push_back(scored);
    }
    // Line and reverse wins add up, as does the number of bonus lines, while the bonus count and
    // bonus win keep the larger value. A result that already holds wins is therefore extended, not
    // overwritten.
    result->totalWin = saturateToInt(result->totalWin + score.lineWin);
    result->reverseWin = saturateToInt(result->reverseWin + score.reverseWin);
    result->bonusCount = std::max(result->bonusCount, score.bonusCount);
    result->bonusLineCount += score.bonusLineCount;
    result->bonusWin = std::max<long long>(result->bonusWin, score.bonusWin);
    result->fiveOfAKind = result->fiveOfAKind || score.fiveOfAKind;
}

} // namespace

void SlotsController::getScoredLines(SpinResult* result) {
    if (!result) {
        return;
    }
    // Has to precede the window, whose ids come from this table.
    payTable.follow(symbols);
    const SymbolWindow window = SymbolWindow::from(payTable, result->matrix);
    scoreWindow(payTable, window, paylines, getCurrentLineCount(), isCurrentTheme("vampire"), windowScore);
    recordWins(*this, payTable, windowScore, result);
    // Multiplies the whole total, including what the result held on entry: a line win of 40 at a
    // bet of 25 gives 1000, but scoring the same result again would give (1000 + 40) * 25. Pass a
    // fresh result for each spin. The cast makes the product 64 bits wide before it is limited to
    // int.
    result->totalWin = saturateToInt(static_cast<long long>(result->totalWin) * getCurrentBet());
}

void SlotsController::getScoredLine(SpinResult* result, std::vector<std::string>& lineSymbols, int line,
                                    bool reversed) {
    if (!result || line < 0 || static_cast<size_t>(line) >= paylines.size()) {
        return;
    }
    // Local tables leave payTable and windowScore, which getScoredLines works with, untouched.
    SymbolPayTable table;
    table.assign(symbols);
    std::vector<int> ids = table.idsOf(lineSymbols);
    WindowScore score;
    const bool turned = scoreLine(table, ids.data(), static_cast<int>(ids.size()), line, reversed,
                                  isCurrentTheme("vampire"), score);
    if (turned) {
        // The caller's list is turned as well, so that it matches the direction in which the line
        // was scored.
        std::reverse(lineSymbols.begin(), lineSymbols.end());
    }
    recordWins(*this, table, score, result);
}

int SlotsController::caculateSameSymbolCount(int start, const std::vector<std::string>& lineSymbols, bool allowWild) {
    // This table is not filled from `symbols`, so the count does not depend on the loaded machine.
    SymbolPayTable table;
    std::vector<int> ids = table.idsOf(lineSymbols);
    return sameSymbolCount(table, ids.data(), static_cast<int>(ids.size()), start, allowWild);
}

std::vector<int> SlotsController::parsetLineColor(const std::string& color) {
    return parseLineColor(color);
}

} // namespace slots_kelvo
