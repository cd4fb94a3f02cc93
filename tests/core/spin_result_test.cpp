/*
 * Checks the starting state of a spin result and of a scored line, and who owns the lines a result
 * holds. Lines that count their own destruction go into scoredLines, references are then dropped
 * through release or clearScoredLines, and the count is read. A line made with new starts with one
 * reference, which the result takes over once the pointer is pushed.
 */
#include "core/SpinResult.h"

#include "core/ScoredLine.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::ScoredLine;
using slots_kelvo::SpinResult;

// Adds one to the test's counter when a line dies. The counter must outlive the line, since the
// destructor writes through the pointer.
class CountedLine : public ScoredLine {
public:
    explicit CountedLine(int* destroyed) : _destroyed(destroyed) {}
    ~CountedLine() override { ++*_destroyed; }

private:
    int* _destroyed;
};

TEST(SpinResult, starts_with_no_win_and_no_respun_reel) {
    const SpinResult result;
    EXPECT_EQ(result.getReferenceCount(), 1u);
    EXPECT_EQ(result.respunReel, -1);
    EXPECT_EQ(result.multiplier, 1);
    for (int number : {result.totalWin, result.reverseWin, result.scatterCount, result.freeSpins,
                       result.bonusCount, result.expCount, result.bonusLineCount, result.wildMagicCount}) {
        EXPECT_EQ(number, 0);
    }
    EXPECT_EQ(result.bonusWin, 0);
    for (bool flag : {result.isFreeSpin, result.fiveOfAKind, result.wildSpellUsed,
                      result.wild3Changed}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(result.stops.empty() && result.requestedStops.empty() && result.matrix.empty() &&
                result.scoredLines.empty() && result.magicWildCells.empty() &&
                result.wildInLineReels.empty() && result.wildInLineRows.empty());
}

TEST(SpinResult, destroying_a_result_frees_each_line_once) {
    int destroyed = 0;
    auto* result = new SpinResult();
    for (int i = 0; i < 3; ++i) {
        result->scoredLines.push_back(new CountedLine(&destroyed));
    }
    // This drops the only reference to the result, so its destructor runs and has to release all
    // three lines.
    result->release();
    EXPECT_EQ(destroyed, 3);
}

TEST(SpinResult, lines_kept_elsewhere_outlive_the_result) {
    int destroyed = 0;
    auto* result = new SpinResult();
    auto* line = new CountedLine(&destroyed);
    result->scoredLines.push_back(line);
    // With this second reference, releasing the result takes the line from 2 to 1, and its own
    // release below takes it to 0.
    line->retain();
    result->release();
    EXPECT_EQ(destroyed, 0);
    line->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(SpinResult, scoring_again_frees_the_earlier_lines) {
    int destroyed = 0;
    SpinResult result;
    result.scoredLines.push_back(new CountedLine(&destroyed));
    result.scoredLines.push_back(new CountedLine(&destroyed));
    // The list must end up empty as well, or the result's destructor would release the freed lines
    // again.
    result.clearScoredLines();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(result.scoredLines.empty());
}

TEST(ScoredLine, starts_empty_at_the_origin) {
    const ScoredLine line;
    EXPECT_EQ(line.count + line.wildCount + line.wild2Count + line.wild3Count + line.score +
                  line.bonusScore + line.bonusCount,
              0);
    EXPECT_FALSE(line.reversed);
    EXPECT_TRUE(line.pattern.empty() && line.color.empty() && line.symbolName.empty());
    for (const auto& point : line.points) {
        EXPECT_EQ(point.x, 0.0f);
        EXPECT_EQ(point.y, 0.0f);
    }
}

} // namespace
