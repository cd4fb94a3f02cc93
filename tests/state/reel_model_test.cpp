/*
 * Tests how the controller chooses and reads its reel strips, and the smaller lookups around them:
 * win thresholds, symbols, paylines and random numbers. The player's level and the configured line
 * count select an index into reelStripSets; getReelStrip() and getSymbolStrByPos() then read that
 * set, unless scripted stops bring scripted strips into use. The tests write the controller's
 * members directly, so they can set up states such as an index past the last set. Invalid reads
 * are expected to give empty or null results.
 */
#include "ControllerFixture.h"

#include "core/Symbol.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Random.h"
#include "state/CommonConfig.h"

#include <string>
#include <vector>

using slots_kelvo::ValueMap;

namespace {

using Reels = std::vector<std::vector<std::string>>;

// One set of five reels, every position named after the set, reel and position.
Reels namedSet(int set, int length) {
    // A name tells where it was read from: "0:2:29" is set 0, reel 2, position 29.
    Reels reels(5);
    for (int reel = 0; reel < 5; ++reel) {
        for (int position = 0; position < length; ++position) {
            reels[reel].push_back(std::to_string(set) + ":" + std::to_string(reel) + ":" + std::to_string(position));
        }
    }
    return reels;
}

// The configuration is set up after the base fixture, and the tests then change line count and bet
// through getConfig().
class ReelModelTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        withConfig();
    }
};

struct StripIndexCase {
    int level;
    int lines;
    int expected;
};

TEST_F(ReelModelTest, strip_set_is_picked_by_level_column_and_line_row) {
    controller->reelStripLevels = {5, 10};
    controller->reelStripLines = {10, 20};
    // The column counts the level bounds below the level, the row the line bounds below the line
    // count. Two level bounds make three columns, so the index is column + row * 3: level 7 and 15
    // lines give 1 + 1 * 3 = 4.
    const StripIndexCase cases[] = {
        {3, 9, 0},
        {5, 10, 0},  // a bound equal to the value is not below it
        {6, 10, 1},
        {5, 11, 3},
        {7, 15, 4},
        {10, 20, 1 + 1 * 3},
        {12, 25, 2 + 2 * 3},
    };
    for (const StripIndexCase& c : cases) {
        // The player reply already recomputes the index, but with the line count of the previous
        // case. The explicit update below, after lineCount is set, gives the index for both
        // values.
        controller->parseMe(ValueMap{{"xpLevel", c.level}});
        controller->getConfig()->lineCount = c.lines;
        EXPECT_EQ(controller->updateReelStripIndex(), c.expected) << "level " << c.level << ", lines " << c.lines;
        EXPECT_EQ(controller->reelStripIndex, c.expected);
    }
}

TEST_F(ReelModelTest, level_bounds_compare_unsigned) {
    // A negative bound reads as a huge unsigned one, so no level is above it.
    controller->reelStripLevels = {-1};
    // A signed comparison would find -1 below 50 and give 1.
    controller->parseMe(ValueMap{{"xpLevel", 50}});
    EXPECT_EQ(controller->updateReelStripIndex(), 0);
}

TEST_F(ReelModelTest, no_bounds_always_give_the_first_set) {
    controller->parseMe(ValueMap{{"xpLevel", 99}});
    // Without bounds there is one column and one row, whatever the level and line count.
    controller->getConfig()->lineCount = 25;
    EXPECT_EQ(controller->updateReelStripIndex(), 0);
}

TEST_F(ReelModelTest, a_player_reply_recomputes_the_strip_set) {
    // No explicit update follows in this test: the index has to move from 0 to 1 through parseMe()
    // alone.
    controller->reelStripLevels = {5};
    controller->parseMe(ValueMap{{"xpLevel", 3}});
    EXPECT_EQ(controller->reelStripIndex, 0);
    controller->parseMe(ValueMap{{"xpLevel", 6}});
    EXPECT_EQ(controller->reelStripIndex, 1);
}

TEST_F(ReelModelTest, positions_past_the_end_wrap_once) {
    controller->reelStripSets = {namedSet(0, 30)};
    EXPECT_EQ(controller->getReelStripsLength(), 30);
    EXPECT_EQ(controller->getSymbolStrByPos(2, 0), "0:2:0");
    EXPECT_EQ(controller->getSymbolStrByPos(2, 29), "0:2:29");
    // The length is taken off once, so 30 reads position 0 and 59, the last position that works,
    // reads 29.
    EXPECT_EQ(controller->getSymbolStrByPos(2, 30), "0:2:0");
    EXPECT_EQ(controller->getSymbolStrByPos(2, 59), "0:2:29");
}

TEST_F(ReelModelTest, reads_outside_the_strips_give_empty_names) {
    EXPECT_TRUE(controller->getReelStrip().empty());
    EXPECT_EQ(controller->getReelStripsLength(), 0);
    EXPECT_EQ(controller->getSymbolStrByPos(0, 0), "");

    controller->reelStripSets = {namedSet(0, 30)};
    // 60 less one length is 30, still past the end, so the name is empty instead of wrapping a
    // second time.
    EXPECT_EQ(controller->getSymbolStrByPos(0, 60), "");
    EXPECT_EQ(controller->getSymbolStrByPos(0, -1), "");
    EXPECT_EQ(controller->getSymbolStrByPos(5, 0), "");
    controller->reelStripIndex = 1;  // more sets named than the machine has
    EXPECT_TRUE(controller->getReelStrip().empty());
}

TEST_F(ReelModelTest, scripted_strips_apply_only_while_scripted_stops_do) {
    // The sets differ in their first number, and the scripted one in length too, so each result
    // shows which strips were read.
    controller->reelStripSets = {namedSet(0, 30), namedSet(1, 30)};
    controller->reelStripIndex = 1;
    controller->scriptedStrips = namedSet(9, 12);

    controller->usingScriptedStops = true;
    EXPECT_EQ(controller->getReelStrip(), namedSet(9, 12));
    EXPECT_EQ(controller->getReelStripsLength(), 12);

    controller->usingScriptedStops = false;
    EXPECT_EQ(controller->getReelStrip(), namedSet(1, 30));

    // Scripted stops without scripted strips draw on the set in use.
    controller->usingScriptedStops = true;
    controller->scriptedStrips.clear();
    EXPECT_EQ(controller->getReelStrip(), namedSet(1, 30));
}

TEST_F(ReelModelTest, big_and_mega_wins_are_inclusive_multiples_of_the_total_bet) {
    controller->parseCommonConfig(ValueMap{{"bets", slots_kelvo::ValueVector{10}}});
    controller->getConfig()->betIndex = 0;
    // The bet of 10 on 10 lines puts the big win at 5 times 100 and the mega win at 10 times 100,
    // both reached by the exact amount. A mega win still counts as a big one.
    controller->getConfig()->lineCount = 10;  // total bet 100
    struct Case {
        int win;
        bool big;
        bool mega;
    };
    const Case cases[] = {{499, false, false}, {500, true, false}, {999, true, false}, {1000, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(controller->isBigWin(c.win), c.big) << c.win;
        EXPECT_EQ(controller->isMegaWin(c.win), c.mega) << c.win;
    }
}

TEST_F(ReelModelTest, mega_win_threshold_does_not_overflow) {
    // Ten times this bet is 10000000000, which wraps to 1410065408 in 32 bits, and five times
    // wraps to 705032704. Both lie below the win of 2000000000, so 32-bit arithmetic would wrongly
    // report a mega and a big win.
    controller->parseCommonConfig(ValueMap{{"bets", slots_kelvo::ValueVector{1000000000}}});
    controller->getConfig()->betIndex = 0;
    controller->getConfig()->lineCount = 1;
    EXPECT_FALSE(controller->isMegaWin(2000000000));
    EXPECT_FALSE(controller->isBigWin(2000000000));
}

TEST_F(ReelModelTest, symbols_are_found_by_name) {
    // The lookup has to answer null while the controller has no symbol dictionary.
    EXPECT_EQ(controller->getSymbolForKey("Wild"), nullptr);

    controller->symbols = engine::Dictionary::create();
    // Takes a reference for the controller's member, so the dictionary does not depend on the
    // creating call's reference alone.
    controller->symbols->retain();
    slots_kelvo::Symbol* wild = slots_kelvo::Symbol::create("Wild", {5, 50, 500});
    controller->symbols->setObject(wild, "Wild");

    EXPECT_EQ(controller->getSymbolForKey("Wild"), wild);
    EXPECT_EQ(controller->getSymbolForKey("Scatter"), nullptr);
}

TEST_F(ReelModelTest, paylines_are_copied_and_unknown_indexes_give_none) {
    controller->paylines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}};
    EXPECT_EQ(controller->getLineByIndex(1), (std::vector<int>{0, 0, 0, 0, 0}));
    // The write goes to a returned copy, so the controller's payline must keep its 1.
    controller->getLineByIndex(0)[0] = 2;
    EXPECT_EQ(controller->paylines[0][0], 1);
    EXPECT_TRUE(controller->getLineByIndex(2).empty());
    EXPECT_TRUE(controller->getLineByIndex(-1).empty());
}

TEST_F(ReelModelTest, random_numbers_come_from_the_engine_source) {
    engine::useSeededRandom(7);
    const int first = controller->generateRandom();
    const int second = controller->generateRandom();
    // Seeding again with the same number restarts the sequence, so the engine must repeat the two
    // values in order. The cast brings its result to the int that generateRandom() returns.
    engine::useSeededRandom(7);
    EXPECT_EQ(static_cast<int>(engine::nextRandom()), first);
    EXPECT_EQ(static_cast<int>(engine::nextRandom()), second);
    // Puts the system source back, since the seeded one would otherwise stay in force for later
    // tests.
    engine::useSystemRandom();
}

} // namespace
