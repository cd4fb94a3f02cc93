#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace slots_kelvo {

class ScoredLine;

// The whole outcome of one spin, filled by the spin, the wild features and
// the payline scoring, with a few fields the caller of the spin sets. Made
// with `new` holding one reference, which passes to the caller of the spin.
class SpinResult : public engine::Ref {
public:
    SpinResult() = default;
    // Releases the lines still in `scoredLines`.
    ~SpinResult() override;

    // Releases every scored line and empties the list, before a result is
    // scored again.
    void clearScoredLines();

    // Reels turned wholly "Wild" by the wild-in-line rule, in reel order, and
    // the row (0 to 2) of the "Wild" that caused each.
    std::vector<int> wildInLineReels;
    std::vector<int> wildInLineRows;
    // One stop per reel: the strip position shown in the middle row.
    std::vector<int> stops;
    // The paying lines in evaluation order. The result holds one reference
    // to each: a line appended here hands its creator's reference over.
    std::vector<ScoredLine*> scoredLines;
    // The visible window: one entry per reel, rows 0 to 2 top down.
    std::vector<std::vector<std::string>> matrix;
    // The stops this result was computed from; a single-reel re-spin writes
    // its new stop here before computing the next result.
    std::vector<int> requestedStops;
    // Cells turned "Wild" by the wild magic, each as reel * 3 + row.
    std::vector<int> magicWildCells;
    // Line wins times the bet; the caller then applies `multiplier`.
    int totalWin = 0;
    // Scores of right-to-left lines, in line-bet units.
    int reverseWin = 0;
    int scatterCount = 0;
    int freeSpins = 0;
    // The most "Bonus" cells on one recorded line; bonus games pick their
    // tier from it.
    int bonusCount = 0;
    // The best bonus score of a line; a bonus game writes its coin prize
    // here, which may pass the int range (score x bet x multiplier).
    long long bonusWin = 0;
    bool isFreeSpin = false;
    bool fiveOfAKind = false;
    // -1, or the reel re-spun alone to produce this result.
    int respunReel = -1;
    int multiplier = 1;
    bool wildSpellUsed = false;
    int expCount = 0;
    int bonusLineCount = 0;
    int wildMagicCount = 0;
    bool wild3Changed = false;
    // Meaningful only when `wild3Changed` is true.
    int wild3Reel = 0;
};

} // namespace slots_kelvo
