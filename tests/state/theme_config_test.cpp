/*
 * Loads machine documents into the controller and checks the model that results: lines, symbols,
 * reel strips, bet index, counters and scripted first spins. A typical test prepares what the load
 * reads, such as the stored bet index, the player's experience or an edited document, then calls
 * load and inspects the controller and config(). The order matters, because the load itself
 * derives these values. Settings and search paths live in singletons that outlast one load, so
 * cases set or clear them explicitly.
 */
#include "MachineFixture.h"

#include "core/SpinResult.h"
#include "core/Symbol.h"
#include "engine/base/Dictionary.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "state/Me.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using slots_kelvo::ValueMap;

namespace {

class ThemeConfigTest : public MachineFixture {
protected:
    // The search paths belong to a singleton, so a folder set by one test would still be there for
    // the next one.
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths({});
        MachineFixture::TearDown();
    }

    void withFirstSpinsFile() { engine::FileUtils::getInstance()->setSearchPaths({KELVO_FIXTURES_DIR "/"}); }
};

// The values set before the load differ from the expected ones. A load that forgot to reset
// lineCount, spinCount, wildMagicSlot or usingScriptedStops would leave 3, 7, 4 or true behind and
// fail here.
TEST_F(ThemeConfigTest, a_machine_opens_with_every_line_and_fresh_counters) {
    config()->lineCount = 3;
    controller->spinCount = 7;
    controller->wildMagicSlot = 4;
    controller->usingScriptedStops = true;
    ASSERT_TRUE(load("ocean"));
    EXPECT_EQ(controller->maxLine, 25);
    EXPECT_EQ(config()->lineCount, 25);
    EXPECT_EQ(controller->expBet, 2);
    EXPECT_EQ(controller->paylines.size(), 25u);
    EXPECT_EQ(controller->getLineByIndex(3), (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(controller->symbols->count(), 12u);
    slots_kelvo::Symbol* pearl = controller->getSymbolForKey("Pearl");
    ASSERT_NE(pearl, nullptr);
    EXPECT_EQ(pearl->index, 3);
    EXPECT_EQ(pearl->level, 4);
    EXPECT_EQ(pearl->getScore(5), 690);
    // Level 12 is above the bounds 5 and 10, below 20.
    EXPECT_EQ(controller->reelStripIndex, 2);
    EXPECT_EQ(controller->getReelStripsLength(), 40);
    EXPECT_EQ(controller->spinCount, 0);
    EXPECT_EQ(controller->wildMagicSlot, -1);
    EXPECT_FALSE(controller->usingScriptedStops);
    EXPECT_EQ(config()->currentTheme, machines.back());
}

TEST_F(ThemeConfigTest, a_machine_without_wilds_opens_and_its_spins_show_none) {
    std::string text = machineText("vegas");
    // The quotes are part of the search, so it matches the exact name and not Wild2 or Wild3; 6
    // counts the four letters and two quotes.
    text.replace(text.find("\"Wild\""), 6, "\"Joker\"");
    // Each tag turns on the wild features of its machine.
    for (const char* tag : {"vegas", "fruit", "grich"}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(load(tag, text));
        EXPECT_FALSE(controller->canUseWildSpell());
        // Spins are random, so a single result proves little. draw % 5 takes the respin through
        // reels 0 to 4, 40 times each.
        for (int draw = 0; draw < 200; ++draw) {
            slots_kelvo::SpinResult* spun = controller->spin(true, true);
            slots_kelvo::SpinResult* respun = controller->spinCol(spun, draw % 5);
            for (const slots_kelvo::SpinResult* result : {spun, respun}) {
                for (const auto& reel : result->matrix) {
                    for (const std::string& cell : reel) {
                        // rfind with position 0 can match only at the start, so this rejects Wild,
                        // Wild2 and Wild3 alike.
                        ASSERT_NE(cell.rfind("Wild", 0), 0u) << "draw " << draw;
                    }
                }
                EXPECT_TRUE(result->magicWildCells.empty());
                EXPECT_FALSE(result->wild3Changed);
            }
            spun->release();
            respun->release();
        }
    }
}

// The second load has to replace the lists, not append to them: appending would turn 20 paylines
// into 40 and 4 strip sets into 8.
TEST_F(ThemeConfigTest, opening_the_same_machine_twice_gives_the_same_model) {
    ASSERT_TRUE(load("oz"));
    ASSERT_TRUE(load("oz"));
    EXPECT_EQ(controller->paylines.size(), 20u);
    EXPECT_EQ(controller->lineColors.size(), 20u);
    EXPECT_EQ(controller->reelStripSets.size(), 4u);
    EXPECT_EQ(controller->reelStripLevels, std::vector<int>{3});
    EXPECT_EQ(controller->symbols->count(), 11u);
}

// The reshuffle works on numbers beside the names; a load must leave the
// numbers of the new machine, not those of the one before.
TEST_F(ThemeConfigTest, a_loaded_machine_s_strip_numbers_spell_its_strips) {
    for (const char* tag : {"ocean", "vegas"}) {
        ASSERT_TRUE(load(tag)) << tag;
        for (size_t set = 0; set < controller->reelStripSets.size(); ++set) {
            EXPECT_TRUE(controller->reelStripSets.numbered(set).spells(controller->reelStripSets[set])) << tag << " " << set;
        }
    }
}

TEST_F(ThemeConfigTest, the_bet_index_comes_from_the_stored_setting_within_bets_and_level) {
    struct Case {
        const char* what;
        bool stored;
        int storedIndex;
        bool fixBet;
        int maxBet;
        long long coins;
        int expected;
    };
    // An index outside the bets, 7 or -1, ends at 4 and not at the 2 used when nothing is stored.
    // The last two rows start from a valid 4 whose bet exceeds the level's 500: 20000 coins bring
    // it down to 2, while 0 coins cover no bet and leave it at 4.
    const Case cases[] = {
        {"no stored index", false, 0, false, 2000, 1000000, 2},
        {"stored within the bets", true, 1, false, 2000, 1000000, 1},
        {"stored beyond the bets", true, 7, false, 2000, 1000000, 4},
        {"stored negative", true, -1, false, 2000, 1000000, 4},
        {"fixed bet ignores the stored index", true, 0, true, 1000, 1000000, 3},
        {"above the level's maximum: the best bet the coins cover", true, 4, false, 500, 20000, 2},
        {"above the level's maximum with too few coins: unchanged", true, 4, false, 500, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withBetsAndLevel(c.maxBet, 12, c.coins);
        if (c.stored) {
            engine::UserDefault::getInstance()->setIntegerForKey("bet_index", c.storedIndex);
        } else {
            engine::UserDefault::getInstance()->deleteValueForKey("bet_index");
        }
        std::string text = machineText("ocean");
        if (c.fixBet) {
            text.replace(text.find("\"fixbet\": false"), 15, "\"fixbet\": true");
        }
        ASSERT_TRUE(load("ocean", text));
        EXPECT_EQ(config()->betIndex, c.expected);
    }
}

// Loading and the bet buttons go by one limit; with the level's row still to
// come it is the lowest bet, whatever index was stored or played before.
TEST_F(ThemeConfigTest, without_the_level_row_loading_and_the_bet_buttons_keep_the_lowest_bet) {
    withPlayer(ValueMap{{"xpLevel", 60}});  // the table holds levels 1 to 50
    engine::UserDefault::getInstance()->setIntegerForKey("bet_index", 3);
    ASSERT_TRUE(load("ocean"));
    EXPECT_EQ(controller->getLevelBetLimit(), 100);
    EXPECT_EQ(config()->betIndex, 0);
    struct Operation {
        const char* name;
        std::function<void()> press;
    };
    const Operation operations[] = {
        {"addBet", [this] { controller->addBet(); }},
        {"subBet", [this] { controller->subBet(); }},
        {"tryMaxBet", [this] { controller->tryMaxBet(); }},
        {"fixMaxBet", [this] { controller->fixMaxBet(); }},
    };
    for (const Operation& operation : operations) {
        operation.press();
        EXPECT_EQ(config()->betIndex, 0) << operation.name;
    }
    // Once the row arrives its maximum is the limit.
    controller->parseLevelInfo(slots_kelvo::ValueVector{ValueMap{{"userLevel", 60}, {"maxBet", 500}}}, false);
    // From index 0, two presses reach 2, the highest bet the maximum of 500 allows; the third
    // would pass the limit and wraps to 0.
    controller->addBet();
    controller->addBet();
    EXPECT_EQ(config()->betIndex, 2);
    controller->addBet();
    EXPECT_EQ(config()->betIndex, 0);
}

TEST_F(ThemeConfigTest, a_refused_document_leaves_the_machine_loaded_before) {
    ASSERT_TRUE(load("ocean"));
    slots_kelvo::SlotTheme* ocean = machines.back();
    // The pointer shows whether the dictionary was swapped, and its count, checked later, whether
    // it was changed in place. Sets and paylines are copied so that their contents can be
    // compared.
    const engine::Dictionary* symbols = controller->symbols;
    const auto sets = controller->reelStripSets;
    const auto paylines = controller->paylines;
    controller->spinCount = 5;
    std::string text = machineText("vegas");
    std::string unequalReels = text;
    // Lowers one number from 6 to 5, so the nine numbers add up to 29 instead of 30.
    unequalReels.replace(unequalReels.find("\"2,2,2,3,4,5,5,6,1\""), 19, "\"2,2,2,3,4,5,5,5,1\"");
    std::string rowOfThree = text;
    // Rows count from 0, so a window of three rows ends at 2 and a 3 points below it.
    rowOfThree.replace(rowOfThree.find("\"01210\""), 7, "\"01310\"");
    // Cuts at the comma before the key and closes the object again, so the text is refused for the
    // lacking key and not for broken syntax, which the truncated case covers.
    std::string noStrips = text.substr(0, text.find(",\n  \"reelstrips\"")) + "\n}";
    const std::pair<const char*, std::string> refused[] = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"no reelstrips", noStrips},
        {"reels of unequal length", unequalReels},
        {"a payline row of 3", rowOfThree},
    };
    for (const auto& [what, document] : refused) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(load("vegas", document));
        EXPECT_EQ(config()->currentTheme, ocean);
        EXPECT_EQ(controller->symbols, symbols);
        EXPECT_EQ(controller->symbols->count(), 12u);
        EXPECT_EQ(controller->reelStripSets, sets);
        EXPECT_EQ(controller->paylines, paylines);
        EXPECT_EQ(controller->maxLine, 25);
        EXPECT_EQ(config()->lineCount, 25);
        EXPECT_EQ(controller->spinCount, 5);
    }
    EXPECT_TRUE(load("vegas", text));
}

TEST_F(ThemeConfigTest, loading_needs_a_machine_record_and_the_common_configuration) {
    EXPECT_FALSE(controller->parseThemeConfig(nullptr, machineText("ocean")));
    EXPECT_EQ(config()->currentTheme, nullptr);
    // A new instance has not received the common configuration, so even a valid document is
    // refused. The pointer must be fetched again, since the old one refers to the destroyed
    // controller.
    slots_kelvo::SlotsController::destroyInstance();
    controller = slots_kelvo::SlotsController::getInstance();
    EXPECT_FALSE(load("ocean"));
    EXPECT_TRUE(controller->reelStripSets.empty());
}

TEST_F(ThemeConfigTest, a_new_player_on_oz_gets_the_scripted_first_spins) {
    struct Case {
        const char* tag;
        long long xp;
        bool scripted;
    };
    // Both conditions count: the tag must be oz and the experience 0. A single point of experience
    // already gives free draws.
    const Case cases[] = {{"oz", 0, true}, {"oz", 1, false}, {"ocean", 0, false}};
    withFirstSpinsFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " with experience " + std::to_string(c.xp));
        // A scripted list left from another machine must not survive the load.
        controller->scriptedStops = {{1, 2, 3, 4, 5}};
        controller->parseMe(ValueMap{{"xp", c.xp}});
        ASSERT_TRUE(load(c.tag));
        if (c.scripted) {
            EXPECT_EQ(controller->scriptedStops,
                      (std::vector<std::vector<int>>{{1, 1, 1, 1, 1}, {5, 5, 5, 5, 5}, {9, 9, 9, 9, 9}}));
            ASSERT_EQ(controller->scriptedStrips.size(), 5u);
            EXPECT_EQ(controller->scriptedStrips[2][9], "Scatter");
        } else {
            EXPECT_TRUE(controller->scriptedStops.empty());
            EXPECT_TRUE(controller->scriptedStrips.empty());
        }
        // Loading only prepares the list; the flag stays off even when there are scripted stops.
        EXPECT_FALSE(controller->usingScriptedStops);
    }
}

// The list stays empty when the file can't be found, yet the load succeeds; the 15 game scores
// show that other oz data is still filled in.
TEST_F(ThemeConfigTest, oz_without_its_first_spins_file_still_opens_with_free_draws) {
    controller->parseMe(ValueMap{{"xp", 0}});
    ASSERT_TRUE(load("oz"));
    EXPECT_TRUE(controller->scriptedStops.empty());
    EXPECT_TRUE(controller->scriptedStrips.empty());
    EXPECT_EQ(controller->ozGameScores.size(), 15u);
}

} // namespace
