/*
 * Checks the level table and the figures drawn from it: lookups, level bonus, level after a gain,
 * experience bar and level multiple. parseLevelInfo fills controller->levels, and the later calls
 * combine those rows with the player's xpLevel and currentLevelXp. The level multiple uses the
 * common configuration's thresholds in place of the table. The tests load table and player before
 * asking, and some ask without them to pin down the neutral answers.
 */
#include "ControllerFixture.h"
#include "FixtureJson.h"

#include "state/CommonConfig.h"
#include "state/LevelInfo.h"

using slots_kelvo::LevelInfo;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

namespace {

// xpDiff is the experience needed to climb into this level from the one below, so a player at
// level 4 is measured against the row of level 5. Keys not listed here, such as userXp, read as 0.
ValueMap levelRow(int level, long long xpDiff, int bonusCoin = 0) {
    return ValueMap{{"userLevel", level}, {"userXpDiff", xpDiff}, {"bonusCoin", bonusCoin}, {"maxBet", level * 100}};
}

ValueVector rows(std::initializer_list<ValueMap> maps) {
    ValueVector out;
    for (const ValueMap& map : maps) {
        out.emplace_back(map);
    }
    return out;
}

using LevelTableTest = ControllerFixture;

TEST_F(LevelTableTest, every_key_of_a_row_is_read_with_its_width) {
    // The two experience values lie beyond 32 bits and must arrive whole, while bonusCoin is cut
    // to an int: 4294967396 - 4294967296 = 100.
    ValueMap full{
        {"userLevel", 7LL},           {"userXp", 1LL << 40},        {"userXpDiff", 1LL << 33},
        {"maxBet", 5000LL},           {"specialBonus", 11LL},       {"megaBonus", 12LL},
        {"bonusCoin", 4294967396LL},  // 2^32 + 100 keeps its low 32 bits
        {"systemGiftCoin", 14LL},     {"bonusBomb", 15LL},          {"bonusBoost2", 16LL},
        {"bonusBoost5", 17LL},
    };
    controller->parseLevelInfo(rows({full}), true);
    LevelInfo* row = controller->getLevelInfo(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->userXp, 1LL << 40);
    EXPECT_EQ(row->userXpDiff, 1LL << 33);
    EXPECT_EQ(row->maxBet, 5000);
    EXPECT_EQ(row->specialBonus, 11);
    EXPECT_EQ(row->megaBonus, 12);
    EXPECT_EQ(row->bonusCoin, 100);
    EXPECT_EQ(row->systemGiftCoin, 14);
    EXPECT_EQ(row->bonusBomb, 15);
    EXPECT_EQ(row->bonusBoost2, 16);
    EXPECT_EQ(row->bonusBoost5, 17);
}

TEST_F(LevelTableTest, absent_keys_and_odd_elements_read_as_zero) {
    // The number 42 is no map, yet it still takes a place in the table as a row of zeros, so the
    // row count matches the reply.
    ValueVector odd{Value(ValueMap{{"userLevel", 2}}), Value(42)};
    controller->parseLevelInfo(odd, true);
    ASSERT_EQ(controller->levels.size(), 2u);
    EXPECT_EQ(controller->levels.at(0)->maxBet, 0);
    EXPECT_EQ(controller->levels.at(1)->userLevel, 0);
    EXPECT_EQ(controller->levels.at(1)->userXpDiff, 0);
}

TEST_F(LevelTableTest, appended_rows_keep_order_and_lookup_takes_the_first_match) {
    // The second argument decides between replacing the table (true) and appending to it (false).
    // Appending does not merge: level 3 is then present twice, with 30 ahead of 31, and lookups
    // return 30.
    controller->parseLevelInfo(rows({levelRow(1, 10), levelRow(2, 20), levelRow(3, 30)}), true);
    controller->parseLevelInfo(rows({levelRow(3, 31), levelRow(4, 40), levelRow(5, 50)}), false);
    ASSERT_EQ(controller->levels.size(), 6u);
    EXPECT_EQ(controller->getLevelInfo(3), controller->levels.at(2));
    EXPECT_EQ(controller->getExpByLevel(3), 30);
    EXPECT_EQ(controller->getExpByLevel(5), 50);
}

TEST_F(LevelTableTest, a_replaced_row_stays_valid_for_its_holders) {
    controller->parseLevelInfo(rows({levelRow(1, 10)}), true);
    pool.clear();  // as at the end of a frame
    // The pointer takes no reference of its own. The pool was cleared first, so references left
    // over from the first parse cannot hide a row that the second parse frees too early.
    LevelInfo* held = controller->getLevelInfo(1);
    controller->parseLevelInfo(rows({levelRow(1, 99)}), true);
    ASSERT_EQ(controller->levels.size(), 1u);
    EXPECT_EQ(controller->getExpByLevel(1), 99);
    EXPECT_EQ(held->userXpDiff, 10);  // a freed row would be reported by ASan here
}

TEST_F(LevelTableTest, lookups_of_a_missing_row_give_neutral_values) {
    controller->parseLevelInfo(rows({levelRow(1, 10, 500)}), true);
    EXPECT_EQ(controller->getLevelInfo(2), nullptr);
    EXPECT_EQ(controller->getExpByLevel(2), 0);
    EXPECT_EQ(controller->getLevelBonus(2), 0);
    EXPECT_EQ(controller->getLevelBonus(1), 500);

    // No player yet, then a player at the highest level the table holds.
    EXPECT_EQ(controller->getLevelByExp(1000), 0);
    // Both neutral results share the value 0 but not the reason: here there is no player, and
    // below there is a player at level 1 with no row for level 2.
    EXPECT_FLOAT_EQ(controller->getCurrentExpPercentage(5), 0.0f);
    withPlayer(ValueMap{{"xpLevel", 1}, {"currentLevelXp", 5}});
    EXPECT_EQ(controller->getLevelByExp(1000), 1);
    EXPECT_FLOAT_EQ(controller->getCurrentExpPercentage(5), 0.0f);
}

TEST_F(LevelTableTest, a_gain_reaching_the_next_gap_climbs_one_level) {
    controller->parseLevelInfo(rows({levelRow(4, 100), levelRow(5, 200), levelRow(6, 300)}), true);
    withPlayer(ValueMap{{"xpLevel", 4}});
    // The gain is compared with the 200 of level 5, not with the 100 of the player's own row, and
    // reaching it exactly is enough.
    EXPECT_EQ(controller->getLevelByExp(199), 4);
    EXPECT_EQ(controller->getLevelByExp(200), 5);
    EXPECT_EQ(controller->getLevelByExp(100000), 5);  // never more than one level
}

TEST_F(LevelTableTest, experience_bar_in_hundredths_of_a_percent_clamped) {
    struct Case {
        long long currentLevelXp;
        int gain;
        long long nextGap;
        float expected;
    };
    // Fractions of a hundredth are cut off, not rounded: 2 of 3 is 6666 hundredths, so 66.66 and
    // not 66.67. The gain is added before dividing, and the result is held between 0 and 100. The
    // value 1LL << 62 could not be multiplied by 10000 in 64-bit integers.
    const Case cases[] = {
        {1, 0, 3, 33.33f},
        {1, 1, 3, 66.66f},
        {3, 0, 3, 100.0f},
        {10, 0, 3, 100.0f},
        {0, -5, 3, 0.0f},
        {1LL << 62, 0, 1, 100.0f},  // far beyond the int range before clamping
        {5, 0, 0, 100.0f},          // no experience needed: a full bar, not a division by zero
        {5, 0, -10, 0.0f},
    };
    for (const Case& c : cases) {
        // The true flag matters in this loop: with appended rows, the lookup would keep finding
        // the gap of the first case.
        controller->parseLevelInfo(rows({levelRow(2, c.nextGap)}), true);
        withPlayer(ValueMap{{"xpLevel", 1}, {"currentLevelXp", c.currentLevelXp}});
        EXPECT_FLOAT_EQ(controller->getCurrentExpPercentage(c.gain), c.expected)
            << c.currentLevelXp << " + " << c.gain << " of " << c.nextGap;
    }
}

TEST_F(LevelTableTest, level_multiple_walks_ascending_thresholds) {
    struct Case {
        const char* thresholds;
        int level;
        int expected;
    };
    // Each pair is a starting level and its multiple, so "10:2" gives 2 from level 10 on. The last
    // pair reached wins, and 1 stands when none is reached. In "10:2,1:5" level 5 stops at 10 and
    // never gets to the pair 1:5.
    const Case cases[] = {
        {"1:1,10:2,50:3", 0, 1},  {"1:1,10:2,50:3", 9, 1},  {"1:1,10:2,50:3", 10, 2},
        {"1:1,10:2,50:3", 49, 2}, {"1:1,10:2,50:3", 50, 3}, {"1:1,10:2,50:3", 500, 3},
        {"10:2,1:5", 5, 1},  // stops at the first threshold above the level
        {"", 20, 1},
    };
    for (const Case& c : cases) {
        controller->parseCommonConfig(ValueMap{{"levelMultipleThreshold", c.thresholds}});
        withPlayer(ValueMap{{"xpLevel", c.level}});
        EXPECT_EQ(controller->getLevelMultiple(), c.expected) << c.thresholds << " at level " << c.level;
    }
}

TEST_F(LevelTableTest, login_player_against_the_served_table) {
    controller->parseLevelInfo(fixture_json::load("levels.json").at("levels").asValueVector(), true);
    withPlayer(fixture_json::load("login_user.json").at("user").asValueMap());
    // Level 14 with 3210 of the 53000 that level 15 takes.
    EXPECT_FLOAT_EQ(controller->getCurrentExpPercentage(0), 6.05f);
    // The gain is exactly what is missing, so the bar is full without relying on the clamp.
    EXPECT_FLOAT_EQ(controller->getCurrentExpPercentage(53000 - 3210), 100.0f);
    // The 3210 already earned is not added here: together with 52999 it would pass 53000, yet the
    // level stays 14. The argument alone is measured against the gap.
    EXPECT_EQ(controller->getLevelByExp(52999), 14);
    EXPECT_EQ(controller->getLevelByExp(53000), 15);
    EXPECT_EQ(controller->getLevelBonus(15), controller->getLevelInfo(15)->bonusCoin);
}

TEST_F(LevelTableTest, level_multiple_is_one_before_the_replies) {
    EXPECT_EQ(controller->getLevelMultiple(), 1);
}

TEST_F(LevelTableTest, current_level_text_has_separators) {
    withPlayer(ValueMap{{"xpLevel", 1234}});
    EXPECT_EQ(controller->getCurrentLevelString(), "1,234");
}

} // namespace
