/*
 * Scores small hand-made windows and checks the recorded lines and the totals. The fixture gives
 * the controller a set of pay tables and one payline through the middle row; scored() wraps a row
 * of names in a window and has the controller score it into a new result. Tests swap symbols,
 * paylines or the machine tag before scoring, and the last ones call the run counter, the colour
 * reader and the pure scorer directly. A line's score is its table pay times the wild multiplier,
 * the total is ten times the sum of scores in this setup, and Bonus pays are kept apart from it.
 */
#include "SpinFixture.h"

#include "state/PaylineScoring.h"

#include <climits>

using slots_kelvo::ScoredLine;
using slots_kelvo::SpinResult;

namespace {

using Line = std::vector<std::string>;

// A window whose middle row is `line` and whose other rows hold "X", which
// pays nothing.
Window middleRow(const Line& line) {
    // A window is a list of reels, each from top to bottom, so every name becomes a reel of its
    // own with the name in row 1.
    Window window;
    for (const std::string& name : line) {
        window.push_back({"X", name, "X"});
    }
    return window;
}

class PaylineScoringTest : public SpinFixture {
protected:
    void SetUp() override {
        SpinFixture::SetUp();
        const std::vector<int> wild = {0, 60, 100, 500};
        // A table gives the pays for runs of 2, 3, 4 and 5, so three A pay 10 and five pay 200. B
        // and E pay nothing and serve to break runs, D is the one letter that pays for a pair, and
        // T pays 60 for four so that it ties with three wilds.
        withSymbols({{"A", {0, 10, 50, 200}},
                     {"B", {0, 0, 0, 0}},
                     {"D", {5, 10, 20, 40}},
                     {"E", {0, 0, 0, 0}},
                     {"T", {0, 0, 60, 0}},
                     {"X", {}},
                     {"Wild", wild},
                     {"Wild2", wild},
                     {"Wild3", wild},
                     {"Bonus", {0, 1, 2, 3}},
                     {"Scatter", {0, 5, 10, 20}}});
        withLines({{1, 1, 1, 1, 1}});
    }

    SpinResult* scored(const Line& line) {
        SpinResult* result = newResult(middleRow(line));
        controller->getScoredLines(result);
        return result;
    }
};

struct LineCase {
    Line line;
    bool recorded;
    std::string symbol;
    int count;
    // The pay after the wild multiplier but before the bet, which only totalWin includes.
    int score;
    // Counts Wild, Wild2 and Wild3 together within the run; the next two fields are the shares of
    // Wild2 and Wild3.
    int wildCount;
    int wild2Count;
    int wild3Count;
    int totalWin;
    bool fiveOfAKind;
};

TEST_F(PaylineScoringTest, one_line_pays_by_its_run_and_wilds) {
    // Multipliers add up rather than multiply: A, Wild2, A, Wild3 is a run of 4 that pays 50,
    // times 2 + 3 gives 250, and the bet makes it 2500. Two Wild2 before three A give 200 times 4,
    // which is 800. Without Wild2 or Wild3 the pay counts once.
    const LineCase cases[] = {
        {{"A", "A", "A", "B", "E"}, true, "A", 3, 10, 0, 0, 0, 100, false},
        // The wilds alone pay 0 for a run of 2; as A the run of 4 pays 50.
        {{"Wild", "Wild", "A", "A", "B"}, true, "A", 4, 50, 2, 0, 0, 500, false},
        // The wilds' 60 beat A's 50.
        {{"Wild", "Wild", "Wild", "A", "B"}, true, "Wild", 3, 60, 3, 0, 0, 600, false},
        // A tie keeps the wilds' own pay: Wild x3 and T x4 both pay 60.
        {{"Wild", "Wild", "Wild", "T", "B"}, true, "Wild", 3, 60, 3, 0, 0, 600, false},
        // Wild2 adds 2 and Wild3 adds 3 to the multiplier.
        {{"A", "Wild2", "A", "Wild3", "E"}, true, "A", 4, 250, 2, 1, 1, 2500, false},
        {{"Wild2", "Wild2", "A", "A", "A"}, true, "A", 5, 800, 2, 2, 0, 8000, true},
        // A plain Wild does not multiply, and wilds past the run are not counted.
        {{"A", "Wild", "A", "E", "Wild2"}, true, "A", 3, 10, 1, 0, 0, 100, false},
        {{"A", "A", "A", "A", "A"}, true, "A", 5, 200, 0, 0, 0, 2000, true},
        {{"Scatter", "A", "A", "A", "A"}, false, "", 0, 0, 0, 0, 0, 0, false},
        // The wild run of 1 pays 0 and a Bonus after it starts no run.
        {{"Wild", "Bonus", "A", "A", "A"}, false, "", 0, 0, 0, 0, 0, 0, false},
        {{"Wild", "Scatter", "A", "A", "A"}, false, "", 0, 0, 0, 0, 0, 0, false},
        {{"A", "B", "A", "A", "A"}, false, "", 0, 0, 0, 0, 0, 0, false},
        // Names the machine lacks pay nothing and never match one another.
        {{"Q", "R", "Wild", "Wild", "Wild"}, false, "", 0, 0, 0, 0, 0, 0, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line));
        SpinResult* result = scored(c.line);
        EXPECT_EQ(result->totalWin, c.totalWin);
        EXPECT_EQ(result->fiveOfAKind, c.fiveOfAKind);
        // ASSERT, because the checks below read the first recorded line.
        ASSERT_EQ(result->scoredLines.size(), c.recorded ? 1u : 0u);
        if (!c.recorded) {
            continue;
        }
        const ScoredLine* line = result->scoredLines[0];
        EXPECT_EQ(line->symbolName, c.symbol);
        EXPECT_EQ(line->count, c.count);
        EXPECT_EQ(line->score, c.score);
        EXPECT_EQ(line->wildCount, c.wildCount);
        EXPECT_EQ(line->wild2Count, c.wild2Count);
        EXPECT_EQ(line->wild3Count, c.wild3Count);
        EXPECT_FALSE(line->reversed);
        EXPECT_EQ(line->pattern, (std::vector<int>{1, 1, 1, 1, 1}));
        EXPECT_EQ(line->color, (std::vector<int>{255, 128, 0}));
    }
}

TEST_F(PaylineScoringTest, bonus_cells_anywhere_on_the_line_pay_the_bonus_not_the_total) {
    // The three Bonus cells need not touch. They pay the second entry of the Bonus table, 1, while
    // count and score stay 0 because the single A at reel 1 forms no run from the left.
    SpinResult* result = scored({"Bonus", "A", "Bonus", "B", "Bonus"});
    ASSERT_EQ(result->scoredLines.size(), 1u);
    const ScoredLine* line = result->scoredLines[0];
    EXPECT_EQ(line->symbolName, "Bonus");
    EXPECT_EQ(line->count, 0);
    EXPECT_EQ(line->score, 0);
    EXPECT_EQ(line->bonusCount, 3);
    EXPECT_EQ(line->bonusScore, 1);
    EXPECT_EQ(result->bonusCount, 3);
    EXPECT_EQ(result->bonusWin, 1);
    EXPECT_EQ(result->bonusLineCount, 1);
    EXPECT_EQ(result->totalWin, 0);
}

TEST_F(PaylineScoringTest, a_line_with_a_run_and_a_bonus_keeps_both_and_is_named_bonus) {
    SpinResult* unpaidBonus = scored({"A", "A", "A", "Bonus", "Bonus"});
    ASSERT_EQ(unpaidBonus->scoredLines.size(), 1u);
    EXPECT_EQ(unpaidBonus->scoredLines[0]->symbolName, "A");  // two Bonus cells pay the table's 0
    EXPECT_EQ(unpaidBonus->scoredLines[0]->bonusCount, 2);
    EXPECT_EQ(unpaidBonus->bonusLineCount, 0);

    // Two Bonus cells now pay 4, and a paid bonus is what gives the line its name. The total comes
    // from the run alone: 10 times 10 is 100.
    withSymbol("Bonus", {4, 5, 6, 7});
    SpinResult* result = scored({"A", "A", "A", "Bonus", "Bonus"});
    ASSERT_EQ(result->scoredLines.size(), 1u);
    const ScoredLine* line = result->scoredLines[0];
    EXPECT_EQ(line->symbolName, "Bonus");
    EXPECT_EQ(line->count, 3);
    EXPECT_EQ(line->score, 10);
    EXPECT_EQ(line->bonusScore, 4);
    EXPECT_EQ(result->bonusWin, 4);
    EXPECT_EQ(result->totalWin, 100);
}

TEST_F(PaylineScoringTest, totals_gather_over_lines_and_only_played_lines_count) {
    // Top row A A A, middle Bonus x3, bottom Wild2 x5.
    const Window window(5, {"A", "Bonus", "Wild2"});
    withLines({{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}});
    struct Case {
        int lineCount;
        size_t lines;
        int totalWin;
        int bonusLineCount;
        bool fiveOfAKind;
    };
    // Five A on the top line pay 200 times 10, which is 2000. The second line adds a recorded line
    // and a bonus line but nothing to the total, and a negative line count plays no lines.
    const Case cases[] = {
        {0, 0, 0, 0, false},
        {-3, 0, 0, 0, false},
        {1, 1, 2000, 0, true},
        {2, 2, 2000, 1, true},
        // Wild2 x5: 500 times a multiplier of 10.
        {3, 3, 2000 + 50000, 1, true},
        // More lines than the machine has: the missing ones are not scored.
        {9, 3, 2000 + 50000, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineCount);
        controller->getConfig()->lineCount = c.lineCount;
        SpinResult* result = newResult(window);
        controller->getScoredLines(result);
        EXPECT_EQ(result->scoredLines.size(), c.lines);
        EXPECT_EQ(result->totalWin, c.totalWin);
        EXPECT_EQ(result->bonusLineCount, c.bonusLineCount);
        EXPECT_EQ(result->fiveOfAKind, c.fiveOfAKind);
    }
}

TEST_F(PaylineScoringTest, lines_that_leave_the_window_are_not_scored) {
    // The window has rows 0 to 2 on five reels, so row 3, row -1 and a sixth entry each rule out a
    // whole line. Only the last payline is left to score.
    withLines({{1, 1, 3, 1, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}});
    SpinResult* result = scored({"A", "A", "A", "A", "A"});
    ASSERT_EQ(result->scoredLines.size(), 1u);
    EXPECT_EQ(result->totalWin, 2000);

    // Two reels cannot carry a payline of five entries, and the first of them also lacks a bottom
    // row.
    SpinResult* narrow = newResult({{"A", "A"}, {"A", "A", "A"}});
    controller->getScoredLines(narrow);
    EXPECT_TRUE(narrow->scoredLines.empty());
}

TEST_F(PaylineScoringTest, vampire_scores_lines_again_right_to_left) {
    withTag("vampire");
    // From the left A is alone and pays nothing; from the right D, D is a pair that pays 5.
    // reverseWin holds that 5 without the bet, while totalWin includes it as 50.
    SpinResult* result = scored({"A", "B", "E", "D", "D"});
    ASSERT_EQ(result->scoredLines.size(), 1u);
    const ScoredLine* line = result->scoredLines[0];
    EXPECT_TRUE(line->reversed);
    EXPECT_EQ(line->symbolName, "D");
    EXPECT_EQ(line->count, 2);
    EXPECT_EQ(line->score, 5);
    EXPECT_EQ(line->pattern, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(result->reverseWin, 5);
    EXPECT_EQ(result->totalWin, 50);

    // Both directions pay: A x3 from the left, D x2 from the right.
    SpinResult* both = scored({"A", "A", "A", "D", "D"});
    ASSERT_EQ(both->scoredLines.size(), 2u);
    EXPECT_FALSE(both->scoredLines[0]->reversed);
    EXPECT_TRUE(both->scoredLines[1]->reversed);
    EXPECT_EQ(both->reverseWin, 5);
    EXPECT_EQ(both->totalWin, (10 + 5) * 10);

    // Five of a kind is not scored twice.
    SpinResult* five = scored({"A", "A", "A", "A", "A"});
    ASSERT_EQ(five->scoredLines.size(), 1u);
    EXPECT_EQ(five->reverseWin, 0);
    EXPECT_EQ(five->totalWin, 2000);
}

TEST_F(PaylineScoringTest, right_to_left_pass_belongs_to_vampire_only) {
    withTag("vegas");
    // The same row pays on vampire, so the tag alone makes the difference.
    EXPECT_TRUE(scored({"A", "B", "E", "D", "D"})->scoredLines.empty());
}

TEST_F(PaylineScoringTest, one_line_scored_alone_reverses_its_names_on_vampire) {
    withTag("vampire");
    Line names = {"A", "B", "E", "D", "D"};
    SpinResult* result = newResult();
    // The names are passed by reference and come back reversed from the right-to-left pass, so a
    // caller that still needs the first order has to keep a copy.
    controller->getScoredLine(result, names, 0, false);
    EXPECT_EQ(names, (Line{"D", "D", "E", "B", "A"}));
    ASSERT_EQ(result->scoredLines.size(), 1u);
    EXPECT_EQ(result->scoredLines[0]->score, 5);
    // getScoredLine leaves the bet to getScoredLines.
    EXPECT_EQ(result->totalWin, 5);
    // A line index the machine lacks records nothing.
    controller->getScoredLine(result, names, 7, false);
    EXPECT_EQ(result->scoredLines.size(), 1u);
}

TEST_F(PaylineScoringTest, huge_pays_saturate_instead_of_wrapping) {
    withSymbol("G", {INT_MAX / 2, INT_MAX / 2, INT_MAX / 2, INT_MAX / 2});
    withLines({{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}});
    // The top row is five G with no multiplier and fits an int. The middle row is a run of 5 whose
    // pay times 9 does not, and neither does the sum times the bet; signed overflow would be
    // undefined, so both have to stop at INT_MAX.
    SpinResult* result = newResult({{"G", "G", "X"}, {"G", "Wild3", "X"}, {"G", "Wild3", "X"}, {"G", "Wild3", "X"}, {"G", "G", "X"}});
    controller->getScoredLines(result);
    ASSERT_EQ(result->scoredLines.size(), 2u);
    EXPECT_EQ(result->scoredLines[0]->score, INT_MAX / 2);
    EXPECT_EQ(result->scoredLines[1]->score, INT_MAX);  // three Wild3 multiply by 9
    EXPECT_EQ(result->totalWin, INT_MAX);
}

TEST_F(PaylineScoringTest, run_length_counts_the_base_and_wilds_from_the_start) {
    struct Case {
        int start;
        Line line;
        bool allowWild;
        int expected;
    };
    // Counting begins at `start`, so from index 2 the names B, Wild2, B give 3. A wild at the
    // start is itself the base and matches only other wilds, which is why the A after three wilds
    // ends that run. A start outside the line gives 0.
    const Case cases[] = {
        {0, {"A", "Wild", "Wild3", "A", "B"}, true, 4},
        {0, {"A", "Wild", "Wild3", "A", "B"}, false, 1},
        {2, {"Wild", "Wild", "B", "Wild2", "B"}, true, 3},
        {0, {"Wild", "Wild2", "Wild3", "A"}, true, 3},
        {4, {"A", "A", "A", "A", "A"}, true, 1},
        {5, {"A", "A", "A", "A", "A"}, true, 0},
        {-1, {"A"}, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controller->caculateSameSymbolCount(c.start, c.line, c.allowWild), c.expected)
            << ::testing::PrintToString(c.line) << " from " << c.start;
    }
}

TEST_F(PaylineScoringTest, line_colours_read_two_hex_digits_per_channel) {
    struct Case {
        const char* text;
        std::vector<int> rgb;
    };
    // A channel that is missing or not hexadecimal reads as 0, and digits after the sixth are
    // ignored. In "ZZ10GG" only the middle pair counts, and hexadecimal 10 is 16.
    const Case cases[] = {
        {"FF8000", {255, 128, 0}}, {"00ff0a", {0, 255, 10}}, {"FF80", {255, 128, 0}},
        {"", {0, 0, 0}},           {"ZZ10GG", {0, 16, 0}},   {"FF80001234", {255, 128, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controller->parsetLineColor(c.text), c.rgb) << c.text;
    }
}

TEST(PaylineScoringPure, scoring_a_window_twice_gives_the_same_wins) {
    // The pure scorer reuses its output record: a second pass must start clean.
    slots_kelvo::SymbolPayTable table;
    auto a = slots_kelvo::Symbol::create("A", {0, 10, 50, 200});
    // The test holds its own reference while the table is in use and gives it back at the end; the
    // checks in between are EXPECT, so a failed one still reaches the release.
    a->retain();
    table.add("A", a);
    const Window matrix(5, {"A", "A", "A"});
    const slots_kelvo::SymbolWindow window = slots_kelvo::SymbolWindow::from(table, matrix);
    // Declared outside the loop so that both passes share it. Two lines of five A make 200 + 200 =
    // 400, and a record that was not cleared would show 4 wins and 800 on the second pass.
    slots_kelvo::WindowScore score;
    for (int pass = 0; pass < 2; ++pass) {
        slots_kelvo::scoreWindow(table, window, {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}}, 2, false, score);
        EXPECT_EQ(score.wins.size(), 2u);
        EXPECT_EQ(score.lineWin, 400);
    }
    a->release();
}

// The controller keeps its numbered pay table from one scoring to the next;
// a symbol replaced, added or removed in between must be scored as it is now.
TEST_F(PaylineScoringTest, symbols_changed_between_scorings_pay_as_they_are_now) {
    // Three A, then B, so the total follows the second entry of A's table.
    const Line line = {"A", "A", "A", "B", "E"};
    ASSERT_EQ(scored(line)->totalWin, 10 * 10);

    withSymbol("A", {0, 7, 50, 200});
    EXPECT_EQ(scored(line)->totalWin, 7 * 10);

    // Without its symbol, A is a name the machine lacks and pays nothing; adding it again below
    // must bring in the new 9, not the earlier 7.
    controller->symbols->removeObjectForKey("A");
    EXPECT_EQ(scored(line)->totalWin, 0);

    withSymbol("A", {0, 9, 50, 200});
    EXPECT_EQ(scored(line)->totalWin, 9 * 10);
}

} // namespace
