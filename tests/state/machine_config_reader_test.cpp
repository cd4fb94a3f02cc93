/*
 * Feeds machine documents to readMachineConfig and checks either the model that comes back or the
 * reason for the refusal. Many of the documents are variations of one small valid one: a test
 * names the keys it replaces or drops, and the rest stays valid around them. A reel string holds
 * counts in the order of the symbol list, so "1,1,1,2,2" makes a reel of 7 positions. The keys
 * depend on one another in this way, and a change to the shared symbols, paylines or strips shifts
 * the numbers that the refusal table expects.
 */
#include "MachineFixture.h"

#include "state/MachineConfigReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using slots_kelvo::MachineConfig;
using slots_kelvo::MachineConfigReading;
using slots_kelvo::readMachineConfig;

namespace {

// A small valid machine; each key's raw JSON can be replaced, or the key
// dropped with an empty replacement.
std::string document(const std::map<std::string, std::string>& changes = {}) {
    // The defaults agree with one another: five symbols for the five counts of a reel, and two
    // paylines and two colours for "maxline" 2. The two empty bound lists go with a single strip
    // set.
    std::map<std::string, std::string> keys = {
        {"maxline", "2"},
        {"fixline", "false"},
        {"fixbet", "false"},
        {"expbet", "3"},
        {"symbols", R"([{"name": "Wild", "table": [5, 50, 500, 5000], "level": 5},
                        {"name": "Scatter", "table": [0, 5, 10, 15]},
                        {"name": "Bonus", "table": [0, 1, 2, 3]},
                        {"name": "A", "table": [1, 2, 3, 4], "level": 2},
                        {"name": "B", "table": [1, 2, 3, 4]}])"},
        {"lines", R"(["11111", "01210"])"},
        {"lines_colors", R"(["ff0000", "00ff00"])"},
        {"reelstriplevel", "[]"},
        {"reelstripline", "[]"},
        {"reelstrips", R"([["1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2"]])"},
    };
    // A key the defaults lack is added and one they have is overwritten. An empty text is stored
    // too, as the mark for the loop below to leave that key out.
    for (const auto& [key, raw] : changes) {
        keys[key] = raw;
    }
    std::string text = "{";
    // The size is 1 while only the brace is written, so the first key that is kept gets no comma,
    // even when keys before it were dropped. std::map walks in key order, so the order in which a
    // test names its changes does not matter.
    for (const auto& [key, raw] : keys) {
        if (!raw.empty()) {
            text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + raw;
        }
    }
    return text + "}";
}

// One strip set without its brackets, so that a case can add a sixth reel or put two sets side by
// side.
const std::string kFiveReels = R"("1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2")";

TEST(MachineConfigReaderTest, the_shared_machines_read_with_their_whole_model) {
    struct Case {
        const char* tag;
        int lines;
        size_t sets;
        size_t reelLength;
        size_t symbols;
    };
    const Case cases[] = {{"ocean", 25, 5, 40, 12}, {"vegas", 20, 1, 30, 9}, {"oz", 20, 4, 36, 11}};
    for (const Case& c : cases) {
        const MachineConfigReading reading = readMachineConfig(machineText(c.tag));
        // ASSERT stops the whole test, including the machines still to come, because the checks
        // below make sense only for a successful reading.
        ASSERT_TRUE(reading.ok()) << c.tag << ": " << reading.error;
        const MachineConfig& config = reading.config;
        EXPECT_EQ(config.maxLine, c.lines) << c.tag;
        EXPECT_EQ(config.paylines.size(), static_cast<size_t>(c.lines)) << c.tag;
        EXPECT_EQ(config.lineColors.size(), static_cast<size_t>(c.lines)) << c.tag;
        EXPECT_EQ(config.symbols.size(), c.symbols) << c.tag;
        ASSERT_EQ(config.reelStripSets.size(), c.sets) << c.tag;
        for (const auto& set : config.reelStripSets) {
            ASSERT_EQ(set.size(), 5u) << c.tag;
            for (const auto& reel : set) {
                EXPECT_EQ(reel.size(), c.reelLength) << c.tag;
            }
        }
    }
}

TEST(MachineConfigReaderTest, paylines_and_reel_strings_are_read_as_written) {
    // The five strings all come to 7 positions, since a set with unequal reels is refused. "2,1,4"
    // is 2 Wild, 1 Scatter and 4 Bonus. Symbols past the last count are left off the reel, so "7"
    // is seven Wild.
    const MachineConfigReading reading = readMachineConfig(
        document({{"lines", R"(["01210", "00000"])"},
                  {"reelstrips", R"([["2,1,4", "0,0,3,4", "2, 1,4", "7", "-2,0,0,0,7"]])"}}));
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.config.paylines, (std::vector<std::vector<int>>{{0, 1, 2, 1, 0}, {0, 0, 0, 0, 0}}));
    using Strip = std::vector<std::string>;
    const auto& reels = reading.config.reelStripSets[0];
    EXPECT_EQ(reels[0], (Strip{"Wild", "Wild", "Scatter", "Bonus", "Bonus", "Bonus", "Bonus"}));
    EXPECT_EQ(reels[1], (Strip{"Bonus", "Bonus", "Bonus", "A", "A", "A", "A"}));
    EXPECT_EQ(reels[2], reels[0]);  // a blank after a comma is skipped
    EXPECT_EQ(reels[3], Strip(7, "Wild"));
    EXPECT_EQ(reels[4], Strip(7, "B"));  // a negative count gives nothing
}

TEST(MachineConfigReaderTest, missing_scalar_keys_read_as_zero_or_false) {
    // With "maxline" gone the limit reads as 0, so the two paylines and two colours still in the
    // document are enough.
    const MachineConfigReading reading =
        readMachineConfig(document({{"maxline", ""}, {"fixline", ""}, {"fixbet", ""}, {"expbet", ""}}));
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.config.maxLine, 0);
    EXPECT_FALSE(reading.config.fixLine);
    EXPECT_FALSE(reading.config.fixBet);
    EXPECT_EQ(reading.config.expBet, 0);
    // Symbol 3 is A, which has level 2 in the document; symbol 1 is Scatter, which has no level
    // there.
    EXPECT_EQ(reading.config.symbols[3].level, 2);
    EXPECT_EQ(reading.config.symbols[1].level, 0);
}

TEST(MachineConfigReaderTest, the_wilds_are_optional_scatter_and_bonus_are_not) {
    struct Case {
        const char* what;
        const char* symbols;
        const char* refusal;
    };
    // Each list keeps five symbols to match the five counts of the default reels, so a missing
    // name is the only thing left to refuse. None of the symbols has a "table" or "level", which
    // the reader accepts.
    const Case cases[] = {
        {"no wild at all", R"([{"name": "Scatter"}, {"name": "Bonus"}, {"name": "A"}, {"name": "B"}, {"name": "C"}])",
         ""},
        {"a Wild without Wild3", R"([{"name": "Wild"}, {"name": "Scatter"}, {"name": "Bonus"}, {"name": "A"}, {"name": "B"}])",
         ""},
        {"no Scatter", R"([{"name": "Wild"}, {"name": "Bonus"}, {"name": "A"}, {"name": "B"}, {"name": "C"}])",
         "no \"Scatter\" among the symbols"},
        {"no Bonus", R"([{"name": "Wild"}, {"name": "Scatter"}, {"name": "A"}, {"name": "B"}, {"name": "C"}])",
         "no \"Bonus\" among the symbols"},
    };
    for (const Case& c : cases) {
        const MachineConfigReading reading = readMachineConfig(document({{"symbols", c.symbols}}));
        EXPECT_EQ(reading.error, c.refusal) << c.what;
    }
}

TEST(MachineConfigReaderTest, documents_that_would_break_the_reel_model_are_refused_with_the_reason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Cutting at 60 characters ends the text inside the "lines" list. Lowering a last count from 2
    // to 1 makes a reel of 6 beside reels of 7. In the empty-reel case all five reels are empty
    // and so equally long, which a comparison of lengths alone would let through. The lists with a
    // nameless or repeated symbol also lack Scatter and Bonus, so a bad entry has to be reported
    // before those two names are looked for.
    const Case cases[] = {
        {"truncated", document().substr(0, 60), "not JSON"},
        {"empty text", "", "not JSON"},
        {"an array", "[1, 2]", "not a JSON object"},
        {"no strips", document({{"reelstrips", ""}}), "no \"reelstrips\""},
        {"strips not a list", document({{"reelstrips", "{}"}}), "\"reelstrips\" is not an array"},
        {"unequal reels", document({{"reelstrips", R"([["1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,1", "1,1,1,2,2", "1,1,1,2,2"]])"}}),
         "set 0 reel 2 has 6 positions, reel 0 has 7"},
        {"four reels", document({{"reelstrips", R"([["1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2"]])"}}),
         "set 0 has 4 reels, not 5"},
        {"six reels", document({{"reelstrips", "[[" + kFiveReels + ", \"1,1,1,2,2\"]]"}}),
         "set 0 has 6 reels, not 5"},
        {"empty reel", document({{"reelstrips", R"([["0,0", "0", "", "0", "0"]])"}}), "set 0 reel 0 is empty"},
        {"more counts than symbols", document({{"reelstrips", R"([["1,1,1,2,2,1", "1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2", "1,1,1,2,2"]])"}}),
         "reel 0 counts 6 symbols, the machine has 5"},
        {"a huge count", document({{"reelstrips", R"([["2000000000", "1", "1", "1", "1"]])"}}),
         "reel 0 is longer than"},
        {"too few sets for a level bound", document({{"reelstriplevel", "[5]"}}),
         "has 1 sets, the bounds of \"reelstriplevel\" and \"reelstripline\" need 2"},
        {"too few sets for both bounds", document({{"reelstriplevel", "[5]"}, {"reelstripline", "[10]"},
                                                   {"reelstrips", "[[" + kFiveReels + "], [" + kFiveReels + "]]"}}),
         "has 2 sets"},
        {"a payline row of 3", document({{"lines", R"(["11111", "01310"])"}}),
         "\"lines\" entry 1 (\"01310\") has a row outside 0 to 2"},
        {"a payline of four rows", document({{"lines", R"(["1111", "01210"])"}}),
         "\"lines\" entry 0 (\"1111\") does not give one row per reel"},
        {"a payline of six rows", document({{"lines", R"(["111111", "01210"])"}}), "one row per reel"},
        {"a payline letter", document({{"lines", R"(["1a111", "01210"])"}}), "row outside 0 to 2"},
        {"a payline that is a number", document({{"lines", R"([11111, "01210"])"}}),
         "\"lines\" entry 0 is not a text"},
        {"fewer paylines than maxline", document({{"maxline", "3"}}),
         "\"lines\" has 2 paylines, fewer than \"maxline\" 3"},
        {"fewer colours than maxline", document({{"lines_colors", R"(["ff0000"])"}}),
         "\"lines_colors\" has 1 colours, fewer than \"maxline\" 2"},
        {"negative maxline", document({{"maxline", "-1"}}), "\"maxline\" is negative"},
        {"maxline as text", document({{"maxline", "\"25\""}}), "\"maxline\" is not a 32-bit integer"},
        {"maxline as fraction", document({{"maxline", "2.5"}}), "\"maxline\" is not a 32-bit integer"},
        {"fixbet as text", document({{"fixbet", "\"yes\""}}), "\"fixbet\" is not true or false"},
        {"a bound as text", document({{"reelstripline", R"(["10"])"}}),
         "\"reelstripline\" entry 0 is not a 32-bit integer"},
        {"a symbol without name", document({{"symbols", R"([{"table": [1]}])"}}),
         "\"symbols\" entry 0 has no \"name\" text"},
        {"a repeated symbol", document({{"symbols", R"([{"name": "A"}, {"name": "A"}])"}}),
         "\"symbols\" entry 1 repeats the name \"A\""},
        {"a pay that is text", document({{"symbols", R"([{"name": "A", "table": [1, "2"]}])"}}),
         "\"symbols\" entry 0 (\"A\"): \"table\" entry 1 is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        const MachineConfigReading reading = readMachineConfig(c.text);
        EXPECT_FALSE(reading.ok()) << c.what;
        // Part of the message is enough, which lets a case leave out details such as the longest
        // reel allowed or the number of sets that two bounds need.
        EXPECT_NE(reading.error.find(c.reason), std::string::npos) << c.what << ": got \"" << reading.error << "\"";
    }
}

TEST(MachineConfigReaderTest, the_sample_document_itself_is_valid) {
    // Keeps the refusals above honest: each differs from a valid document by one change.
    const MachineConfigReading reading = readMachineConfig(document());
    EXPECT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.config.expBet, 3);
}

} // namespace
