/*
 * Checks how the controller moves the bet index and the line count, and how the level's limit and
 * the player's coins bound the bet. Tests load bets, a level row and a player through withBets,
 * then set the index directly before the call under test. Stepping the bet also writes the index
 * to the key-value store, while the jumps to a maximum, setBetIndex and the line steps leave the
 * store alone.
 */
#include "ControllerFixture.h"

#include "state/CommonConfig.h"

#include <climits>

using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

namespace {

const char* const kBetIndexKey = "bet_index";

class BetsTest : public ControllerFixture {
protected:
    // Bets [100, 200, 500, 1000, 2000] at a level whose limit is `maxBet`.
    void withBets(int maxBet, ValueVector bets = {100, 200, 500, 1000, 2000}) {
        controller->parseCommonConfig(ValueMap{{"bets", bets}});
        // The row and the player below share level 8, which puts the row's maxBet in force; moving
        // the player to level 9 leaves no row to apply.
        controller->parseLevelInfo(ValueVector{ValueMap{{"userLevel", 8}, {"maxBet", maxBet}}}, true);
        withPlayer(ValueMap{{"xpLevel", 8}, {"coins", 0}});
        config()->lineCount = 20;
    }

    slots_kelvo::CommonConfig* config() { return controller->getConfig(); }

    // No case expects -100 as an index, so reading it back means that nothing was stored.
    int storedBetIndex() { return engine::UserDefault::getInstance()->getIntegerForKey(kBetIndexKey, -100); }
};

// The limit is an amount in coins, while the other two fields are positions in the bet list.
struct StepCase {
    int maxBet;
    int from;
    int expected;
};

TEST_F(BetsTest, add_bet_wraps_to_the_lowest_past_the_level_limit) {
    // A limit of 1000 allows indices 0 to 3, so 3 wraps to 0 instead of reaching the 2000 at index
    // 4. A limit of 5000 leaves the whole list open and the wrap comes at its end; with 50 no bet
    // fits and the index stays 0.
    const StepCase cases[] = {{1000, 2, 3}, {1000, 3, 0}, {5000, 3, 4}, {5000, 4, 0}, {50, 0, 0}};
    for (const StepCase& c : cases) {
        withBets(c.maxBet);
        config()->betIndex = c.from;
        controller->addBet();
        EXPECT_EQ(config()->betIndex, c.expected) << "limit " << c.maxBet << " from " << c.from;
        EXPECT_EQ(storedBetIndex(), c.expected);
    }
}

TEST_F(BetsTest, sub_bet_wraps_to_the_highest_allowed) {
    const StepCase cases[] = {{1000, 0, 3}, {5000, 0, 4}, {1000, 3, 2}, {50, 0, 0}};
    for (const StepCase& c : cases) {
        withBets(c.maxBet);
        config()->betIndex = c.from;
        controller->subBet();
        EXPECT_EQ(config()->betIndex, c.expected) << "limit " << c.maxBet << " from " << c.from;
        EXPECT_EQ(storedBetIndex(), c.expected);
    }
}

TEST_F(BetsTest, a_missing_level_row_allows_only_the_lowest_bet) {
    withBets(5000);
    // Level 9 has no row, so the limit drops to the lowest bet, 100, and stepping down from 0
    // wraps to 0 itself.
    withPlayer(ValueMap{{"xpLevel", 9}});
    config()->betIndex = 0;
    controller->subBet();
    EXPECT_EQ(config()->betIndex, 0);
    controller->fixMaxBet();
    EXPECT_EQ(config()->betIndex, 0);
}

TEST_F(BetsTest, the_level_limit_is_the_row_s_maximum_or_the_lowest_bet_without_the_row) {
    struct Case {
        const char* what;
        int level;
        ValueVector bets;
        int expected;
    };
    const Case cases[] = {
        {"the row of the player's level", 8, {100, 200, 500, 1000, 2000}, 1000},
        {"no row for the player's level", 9, {100, 200, 500, 1000, 2000}, 100},
        {"no row and no bets", 9, {}, 0},
    };
    for (const Case& c : cases) {
        withBets(1000, c.bets);
        withPlayer(ValueMap{{"xpLevel", c.level}});
        EXPECT_EQ(controller->getLevelBetLimit(), c.expected) << c.what;
    }
}

TEST_F(BetsTest, try_max_bet_takes_the_highest_allowed_and_affordable) {
    struct Case {
        long long coins;
        int maxBet;
        int expected;
    };
    const Case cases[] = {
        {10000, 1000, 2},  // 500 x 20 is exactly covered, 1000 x 20 is not
        {1000000, 1000, 3},
        {1000000, 5000, 4},
        {1000, 1000, 1},  // nothing covered: unchanged
    };
    for (const Case& c : cases) {
        withBets(c.maxBet);
        // This reply carries coins alone. The level set by withBets has to survive it, or the
        // limit would drop to 100.
        withPlayer(ValueMap{{"coins", c.coins}});
        // Starting at 1 tells an unchanged index from a reset to 0. With 1000 coins even the
        // lowest stake, 100 x 20 = 2000, is out of reach.
        config()->betIndex = 1;
        controller->tryMaxBet();
        EXPECT_EQ(config()->betIndex, c.expected) << c.coins << " coins, limit " << c.maxBet;
    }
    EXPECT_EQ(storedBetIndex(), -100);
}

TEST_F(BetsTest, try_max_bet_multiplies_in_64_bits) {
    // 2^31 - 1 lines of 2 would wrap to a negative stake in 32 bits.
    withBets(INT_MAX, ValueVector{1, 2});
    // The coins exactly cover a bet of 1 on INT_MAX lines. A bet of 2 costs 4294967294, which as a
    // 32-bit number is -2 and would pass for affordable, moving the index to 1.
    withPlayer(ValueMap{{"coins", INT_MAX}});
    config()->lineCount = INT_MAX;
    config()->betIndex = 0;
    controller->tryMaxBet();
    EXPECT_EQ(config()->betIndex, 0);
}

TEST_F(BetsTest, fix_max_bet_takes_the_highest_allowed_and_stops_at_the_first) {
    // Unlike tryMaxBet, this ignores the balance: withBets gives the player 0 coins and the index
    // still rises to 3. When no bet fits the limit, as with 50, it falls to 0.
    const StepCase cases[] = {{1000, 0, 3}, {5000, 0, 4}, {100, 4, 0}, {50, 4, 0}};
    for (const StepCase& c : cases) {
        withBets(c.maxBet);
        config()->betIndex = c.from;
        controller->fixMaxBet();
        EXPECT_EQ(config()->betIndex, c.expected) << "limit " << c.maxBet;
    }
    EXPECT_EQ(storedBetIndex(), -100);
}

TEST_F(BetsTest, free_spin_gift_raises_only_a_fixed_bet_at_index_zero) {
    withBets(1000);
    // Both conditions must hold, a fixed bet and index 0. The return value tells whether the index
    // was raised.
    controller->fixBet = true;
    config()->betIndex = 1;
    EXPECT_FALSE(controller->fixMaxBetForFreeSpinGift());
    EXPECT_EQ(config()->betIndex, 1);
    config()->betIndex = 0;
    EXPECT_TRUE(controller->fixMaxBetForFreeSpinGift());
    EXPECT_EQ(config()->betIndex, 3);

    controller->fixBet = false;
    config()->betIndex = 0;
    EXPECT_FALSE(controller->fixMaxBetForFreeSpinGift());
    EXPECT_EQ(config()->betIndex, 0);
}

TEST_F(BetsTest, an_empty_bet_list_is_never_read) {
    withBets(1000, ValueVector{});
    // Index 2 points past the end of the empty list. The calls must leave it alone rather than
    // wrap by a size of zero, and the bet then counts as 0.
    config()->betIndex = 2;
    controller->addBet();
    controller->subBet();
    controller->fixMaxBet();
    controller->tryMaxBet();
    EXPECT_EQ(config()->betIndex, 2);
    EXPECT_EQ(controller->getCurrentBet(), 0);
    EXPECT_EQ(controller->getTotalBet(), 0);
    EXPECT_EQ(storedBetIndex(), -100);
}

TEST_F(BetsTest, set_bet_index_keeps_the_index_within_the_list) {
    withBets(1000);
    // The index is clamped to the list and not to the level: 4 is accepted although its bet of
    // 2000 exceeds the limit of 1000.
    const int cases[][2] = {{2, 2}, {4, 4}, {7, 4}, {-3, 0}};
    for (const auto& c : cases) {
        controller->setBetIndex(c[0]);
        EXPECT_EQ(config()->betIndex, c[1]) << c[0];
    }
    EXPECT_EQ(storedBetIndex(), -100);
}

TEST_F(BetsTest, current_and_total_bet_and_their_texts) {
    withBets(5000);
    config()->betIndex = 3;
    // The factor applies to the bet of a single line, 1000 x 3, and not to the total of 20000.
    controller->expBet = 3;
    EXPECT_EQ(controller->getCurrentBet(), 1000);
    EXPECT_EQ(controller->getTotalBet(), 20000);
    EXPECT_EQ(controller->getCurrentBetString(), "1,000");
    EXPECT_EQ(controller->getTotalBetString(), "20,000");
    EXPECT_EQ(controller->getExpBet(), 3000);
    config()->betIndex = 9;
    EXPECT_EQ(controller->getCurrentBet(), 0);
}

TEST_F(BetsTest, lines_wrap_at_both_ends_and_pick_the_strip_set) {
    withBets(1000);
    controller->maxLine = 25;
    // One boundary makes two strip sets: up to 10 lines use set 0, and 11 or more use set 1.
    controller->reelStripLines = {10};
    struct Case {
        int from;
        bool add;
        int expected;
    };
    const Case cases[] = {{25, true, 1}, {10, true, 11}, {1, false, 25}, {11, false, 10}};
    for (const Case& c : cases) {
        config()->lineCount = c.from;
        c.add ? controller->addLine() : controller->subLine();
        EXPECT_EQ(controller->getCurrentLineCount(), c.expected) << c.from << (c.add ? " + 1" : " - 1");
        EXPECT_EQ(controller->reelStripIndex, c.expected > 10 ? 1 : 0);
    }
    EXPECT_EQ(storedBetIndex(), -100);
}

TEST_F(BetsTest, theme_key_fills_its_placeholder) {
    // The placeholder may also open the key, and the second result, 50 characters long, must not
    // be cut short.
    EXPECT_EQ(controller->getThemeKey("bet_%s", "vegas"), "bet_vegas");
    EXPECT_EQ(controller->getThemeKey("%s_played_with_a_long_machine_name", "underwater_kingdom"),
              "underwater_kingdom_played_with_a_long_machine_name");
}

} // namespace
