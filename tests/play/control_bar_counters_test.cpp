/*
 * Checks the figures the control bar shows while they change: coins, experience, win, free spins
 * and spells. A test sets the player or the play screen's shared state, posts the update message
 * and then steps frames, since the coins and the experience bar move to their new value over time.
 * The shared amounts change at once and only the display lags behind, so the two are checked
 * apart. State carries over between the cases of a table unless the case sets it.
 */
#include "ControlBarFixture.h"

#include "core/Utils.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;
using slots_kelvo::Utils;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

class ControlBarCountersTest : public ControlBarFixture {
protected:
    // The balance changes by `change`, as the reels announce a stake or a win.
    static void changeCoins(long long change) {
        // The target is relative to the shown amount, which the message moves to the target at
        // once. A second change therefore builds on the first one's target, even while the label
        // is still counting.
        PlayScreenState::targetCoins = PlayScreenState::shownCoins + change;
        post("MSG_UPDATE_COIN_LABEL");
    }
    std::string coinText() const { return bar->coinLabel->getString(); }
};

struct CountCase {
    const char* name;
    long long change;
    long long step;
};

TEST_F(ControlBarCountersTest, the_coin_label_counts_toward_the_new_balance_a_hundredth_a_frame) {
    SlotsButtonLayer* layer = enter("vegas");
    // The step is a hundredth of the change with the fraction dropped, but at least one coin:
    // 1,234 gives 12, and -37 gives -1.
    const CountCase cases[] = {
        {"50 coins: one a frame", 50, 1},
        {"a win of 1,000,000: 10,000 a frame", 1000000, 10000},
        {"a stake of 5,000: down 50 a frame", -5000, -50},
        {"37 coins less: one a frame down", -37, -1},
        {"1,234 coins: 12 a frame, the last step stopping at the target", 1234, 12},
    };
    for (const CountCase& c : cases) {
        const long long start = PlayScreenState::shownCoins;
        const long long target = start + c.change;
        changeCoins(c.change);
        EXPECT_EQ(PlayScreenState::shownCoins, target) << c.name << ": the shown amount moves at once";
        EXPECT_EQ(layer->coinStep, c.step) << c.name;
        // Whole steps, and one that stops at the target when the change is no multiple of the step.
        const long long frames = (c.change + c.step - (c.step > 0 ? 1 : -1)) / c.step;
        // Goes one frame past the end to see the label stay on its target.
        for (long long k = 1; k <= frames + 1; ++k) {
            input.stepFrames(1);
            const long long expected =
                c.step > 0 ? std::min(start + k * c.step, target) : std::max(start + k * c.step, target);
            ASSERT_EQ(coinText(), Utils::toStringWithComma(expected)) << c.name << ", frame " << k;
        }
        EXPECT_FALSE(layer->isScheduled("coinCount")) << c.name << ": the count has stopped";
    }
}

TEST_F(ControlBarCountersTest, a_second_update_while_counting_jumps_to_the_first_target_and_counts_on) {
    SlotsButtonLayer* layer = enter("vegas");
    const long long start = PlayScreenState::shownCoins;
    changeCoins(1000);
    input.stepFrames(30);
    EXPECT_EQ(coinText(), Utils::toStringWithComma(start + 300));
    // The label stands at +300 on its way to +1000. The new count starts from +1000 and goes to
    // +500 in steps of 5, so the next frame shows +995 and the 99 after it reach the end.
    changeCoins(-500);
    EXPECT_EQ(layer->coinStep, -5);
    input.stepFrames(1);
    EXPECT_EQ(coinText(), Utils::toStringWithComma(start + 1000 - 5));
    input.stepFrames(99);
    EXPECT_EQ(coinText(), Utils::toStringWithComma(start + 500));
    EXPECT_EQ(PlayScreenState::shownCoins, start + 500);
}

TEST_F(ControlBarCountersTest, an_update_to_the_amount_already_counted_to_shows_it_at_once) {
    SlotsButtonLayer* layer = enter("vegas");
    const long long start = PlayScreenState::shownCoins;
    changeCoins(1000);
    input.stepFrames(10);
    // The target doesn't move, but the label is only at +100 after ten frames, so it must jump to
    // +1000 and the count must stop.
    changeCoins(0);
    EXPECT_EQ(coinText(), Utils::toStringWithComma(start + 1000));
    EXPECT_FALSE(layer->isScheduled("coinCount"));
}

struct ExpCase {
    const char* name;
    int level;
    long long levelXp;
    int gained;
    float percent;
    const char* text;
    bool fills;
    bool capShown;
};

TEST_F(ControlBarCountersTest, the_experience_bar_fills_to_the_new_share_and_drops_at_once_after_a_level_up) {
    ValueVector rows;
    for (int row = 1; row <= 50; ++row) {
        // A level's span is the row of the level after it: level 9 needs 10,000 and level 10 needs
        // 11,000.
        rows.push_back(ValueMap{{"userLevel", row}, {"maxBet", 2000}, {"userXpDiff", row * 1000}});
    }
    controller->parseLevelInfo(rows, true);
    withPlayer(ValueMap{{"xpLevel", 9}, {"currentLevelXp", 4000}});
    SlotsButtonLayer* layer = enter("vegas");
    // The bar takes 120 frames to fill; one more makes sure that the first 40% has been reached
    // before the cases begin.
    input.stepFrames(121);
    ASSERT_FLOAT_EQ(layer->expBar->getPercentage(), 40);

    // Level 10 needs 10,000 within level 9.
    const ExpCase cases[] = {
        {"a spin's experience", 9, 4000, 550, 45.5f, "45.5%", true, true},
        {"the same share again", 9, 4550, 0, 45.5f, "45.5%", false, true},
        {"a level completed", 9, 9000, 2000, 100, "100%", true, true},
        {"after the level-up", 10, 500, 0, 500.0f / 11000 * 100, nullptr, false, true},
        {"nearly nothing in the new level", 10, 5, 0, 0.04f, "0.04%", false, false},
    };
    for (const ExpCase& c : cases) {
        withPlayer(ValueMap{{"xpLevel", c.level}, {"currentLevelXp", c.levelXp}});
        PlayScreenState::shownLevel = static_cast<unsigned int>(c.level);
        const float before = layer->expBar->getPercentage();
        post("MSG_UPDATE_PBAR", c.gained);
        // The share is cut to two decimals, not rounded: 500 of 11,000 is 4.545...% and becomes
        // 4.54.
        const float expected = std::trunc(c.percent * 100) / 100;
        EXPECT_FLOAT_EQ(layer->lastExpPercent, expected) << c.name;
        if (c.fills) {
            EXPECT_FLOAT_EQ(layer->expBar->getPercentage(), before) << c.name << ": it fills over 2 s";
            input.stepFrames(60);
            EXPECT_GT(layer->expBar->getPercentage(), before) << c.name;
            EXPECT_LT(layer->expBar->getPercentage(), expected) << c.name;
            input.stepFrames(61);
        }
        EXPECT_FLOAT_EQ(layer->expBar->getPercentage(), expected) << c.name;
        if (c.text) {
            EXPECT_EQ(layer->expPercentLabel->getString(), c.text) << c.name;
        }
        EXPECT_EQ(layer->expBarCap->isVisible(), c.capShown) << c.name;
        EXPECT_EQ(layer->levelLabel->getString(), std::to_string(c.level)) << c.name;
    }
}

TEST_F(ControlBarCountersTest, the_win_and_free_spin_labels_show_their_amounts) {
    SlotsButtonLayer* layer = enter("vegas");
    post("MSG_UPDATE_WIN_LABEL", 1234567);
    EXPECT_EQ(layer->winLabel->getString(), "1,234,567");
    // Without a value the message counts as a win of zero.
    post("MSG_UPDATE_WIN_LABEL");
    EXPECT_EQ(layer->winLabel->getString(), "0");
    post("MSG_UPDATE_WIN_LABEL", 250);
    post("MSG_UPDATE_WIN_LABEL", 0);
    EXPECT_EQ(layer->winLabel->getString(), "0");
    // The largest line win with the largest bonus paid beside it.
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_WIN_LABEL", 2LL * INT_MAX);
    EXPECT_EQ(layer->winLabel->getString(), "4,294,967,294");

    post("MSG_ON_FREE_SPIN_START", 10);
    ASSERT_NE(layer->freeSpinLabel, nullptr);
    EXPECT_EQ(layer->freeSpinLabel->getParent(), layer->spinItem);
    EXPECT_EQ(layer->freeSpinLabel->getString(), "10");
    post("MSG_UPDATE_FREE_SPIN", 9);
    EXPECT_EQ(layer->freeSpinLabel->getString(), "9");
}

struct SpellCountCase {
    const char* name;
    const char* machine;
    long long xp;
    bool giftShown;
    std::vector<int> counts;
};

TEST_F(ControlBarCountersTest, the_shown_spell_counts_start_from_the_owned_ones_unless_the_first_gift_is_due) {
    // The zeros need the oz machine, no experience and a gift not yet shown, all together. On oz,
    // 10 experience or a gift already shown is enough to bring the owned counts.
    const SpellCountCase cases[] = {
        {"a player on vegas", "vegas", 5000, false, {2, 3, 4}},
        {"a new player on oz", "oz", 0, false, {0, 0, 0}},
        {"a new player on oz who had the gift", "oz", 0, true, {2, 3, 4}},
        {"a player with experience on oz", "oz", 10, false, {2, 3, 4}},
    };
    for (const SpellCountCase& c : cases) {
        // Cleared so that counts left by the case before can't pass for this one's.
        PlayScreenState::bombCount = PlayScreenState::wildCount = PlayScreenState::boost5Count = 0;
        // The stored flag has the opposite sense to the table's: true means that the gift is still
        // to be shown.
        engine::UserDefault::getInstance()->setBoolForKey("show_gift_dlg", !c.giftShown);
        withPlayer(ValueMap{{"xp", c.xp}, {"bomb", 2}, {"wildSpell", 3}, {"boost5", 4}});
        enter(c.machine)->removeFromParent();
        EXPECT_EQ(
            (std::vector<int>{PlayScreenState::bombCount, PlayScreenState::wildCount, PlayScreenState::boost5Count}),
            c.counts)
            << c.name;
    }
}

TEST_F(ControlBarCountersTest, spells_gained_raise_the_shown_counts_only) {
    withPlayer(ValueMap{{"bomb", 2}, {"wildSpell", 0}, {"boost5", 1}});
    enter("vegas");
    post("MSG_UPDATE_BOMB_COUNT", 10);
    post("MSG_UPDATE_WILD_COUNT", 10);
    post("MSG_UPDATE_BOOST5_COUNT", 5);
    post("MSG_UPDATE_BOOST5_COUNT", 0);
    // The gains add up on the owned 2, 0 and 1, and a gain of 0 changes nothing: 2 + 10, 0 + 10
    // and 1 + 5 + 0. The player's own count stays at 2, as the last check shows.
    EXPECT_EQ((std::vector<int>{PlayScreenState::bombCount, PlayScreenState::wildCount, PlayScreenState::boost5Count}),
              (std::vector<int>{12, 10, 6}));
    EXPECT_EQ(controller->getBombCount(), 2);
}

} // namespace
