/*
 * Pins the rules that turn a tournament's numbers into texts, percentages, picture names and a
 * refresh decision. The functions are called directly, with the time passed in as a number, so no
 * scene or running clock is involved. The rows sit close on both sides of a limit, so that a limit
 * moved by one step fails.
 */
#include "play/LivePanelRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace slots_kelvo {
namespace {

using namespace live_panel;

TEST(LivePanelRulesTest, the_countdown_shows_hours_from_eleven_seconds_up_then_whole_seconds) {
    // Seconds are cut, not rounded: 1500 ms shows "1" and 10999 ms still "10". Below zero the text
    // stays "0".
    const struct {
        int64_t leftMs;
        const char* text;
    } cases[] = {
        {3723000, "01:02:03"}, {11000, "00:00:11"}, {10999, "10"}, {1500, "1"},
        {999, "0"},            {0, "0"},            {-400, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countdownText(c.leftMs), c.text) << c.leftMs;
    }
}

TEST(LivePanelRulesTest, the_time_bar_turns_yellow_below_a_fifth_and_red_in_the_last_seconds) {
    // The percentage is cut too: 119999 of 600000 is 19.99, so 19 and yellow. The last two colours
    // differ by time alone, as 11000 and 10999 ms both give 1 percent.
    const struct {
        int64_t leftMs;
        int32_t durationMs;
        int percent;
        const char* picture;
    } cases[] = {
        {600000, 600000, 100, "bg_live_prg_green.png"},
        {120000, 600000, 20, "bg_live_prg_green.png"},
        {119999, 600000, 19, "bg_live_prg_yellow.png"},
        {11000, 600000, 1, "bg_live_prg_yellow.png"},
        {10999, 600000, 1, "bg_live_prg_red.png"},
        // An unknown duration never divides: the bar stays full.
        {300000, 0, 100, "bg_live_prg_green.png"},
        {300000, -5, 100, "bg_live_prg_green.png"},
        // Server time beyond the duration is held at full.
        {900000, 600000, 100, "bg_live_prg_green.png"},
    };
    for (const auto& c : cases) {
        const int percent = timeLeftPercent(c.leftMs, c.durationMs);
        EXPECT_EQ(percent, c.percent) << c.leftMs << " of " << c.durationMs;
        EXPECT_STREQ(timeBarPicture(c.leftMs, percent), c.picture) << c.leftMs << " of " << c.durationMs;
    }
}

TEST(LivePanelRulesTest, the_strip_never_divides_by_an_empty_room) {
    EXPECT_FLOAT_EQ(prizeZonePercent(10, 0), 0);
    // Prize places over players: 10 of 40 is 25 percent, held between 0 and 100.
    EXPECT_FLOAT_EQ(prizeZonePercent(10, 40), 25);
    EXPECT_FLOAT_EQ(prizeZonePercent(50, 40), 100);
    EXPECT_FLOAT_EQ(prizeZonePercent(-3, 40), 0);
    EXPECT_FLOAT_EQ(rankHeight(1, 0), 0);
    EXPECT_FLOAT_EQ(rankHeight(1, 1), 1);
    EXPECT_FLOAT_EQ(rankHeight(1, 11), 1);
    // First place is at 1 and last at 0: (11 - 6) / (11 - 1) = 0.5. A lone player would divide by
    // zero and is put at the top.
    EXPECT_FLOAT_EQ(rankHeight(6, 11), 0.5f);
    EXPECT_FLOAT_EQ(rankHeight(11, 11), 0);
    EXPECT_FLOAT_EQ(rankHeight(30, 11), 0);
}

TEST(LivePanelRulesTest, rank_badges_show_medals_prize_ranks_and_the_own_row_without_points) {
    const struct {
        int32_t rank;
        // Overrides the rank: even rank 1 gets the zero badge, without a number.
        bool ownWithoutPoints;
        const char* badge;
        bool numberShown;
    } cases[] = {
        {1, false, "ic_live_rank1.png", false},      {2, false, "ic_live_rank2.png", false},
        {3, false, "ic_live_rank3.png", false},      {4, false, "bg_live_rank_prize.png", true},
        {10, false, "bg_live_rank_prize.png", true}, {11, false, "bg_live_rank.png", true},
        {1, true, "bg_live_rank_zero.png", false},   {25, true, "bg_live_rank_zero.png", false},
    };
    for (const auto& c : cases) {
        // Prizes end at rank 10 here, which still counts as a prize rank.
        EXPECT_STREQ(rankBadgePicture(c.rank, 10, c.ownWithoutPoints), c.badge) << c.rank;
        EXPECT_EQ(rankNumberShown(c.rank, c.ownWithoutPoints), c.numberShown) << c.rank;
    }
}

TEST(LivePanelRulesTest, the_room_information_is_due_after_the_interval_on_a_wrapping_clock) {
    const int32_t interval = 30000;
    EXPECT_FALSE(refreshDue(1000, 1000, interval));
    EXPECT_FALSE(refreshDue(30999, 1000, interval));
    // Due at exactly the interval: 31000 - 1000 = 30000.
    EXPECT_TRUE(refreshDue(31000, 1000, interval));
    // The 32-bit millisecond clock wraps from INT_MAX to INT_MIN.
    EXPECT_FALSE(refreshDue(INT_MIN + 100, INT_MAX - 100, interval));
    // Across the wrap 100 + 1 + 29900 = 30001 ms have passed.
    EXPECT_TRUE(refreshDue(INT_MIN + 29900, INT_MAX - 100, interval));
    // A clock that went back asks again rather than never.
    EXPECT_TRUE(refreshDue(1000, 5000, interval));
}

TEST(LivePanelRulesTest, band_texts_and_top_medals) {
    EXPECT_EQ(bandText(4, 4), "#4");
    EXPECT_EQ(bandText(4, 10), "#4 to #10");
    EXPECT_STREQ(topMedalPicture(1), "ic_leaderboard_rank1.png");
    EXPECT_STREQ(topMedalPicture(2), "ic_leaderboard_rank2.png");
    EXPECT_STREQ(topMedalPicture(3), "ic_leaderboard_rank3.png");
    // A rank outside the medals falls back to the first picture.
    EXPECT_STREQ(topMedalPicture(0), "ic_leaderboard_rank1.png");
}

} // namespace
} // namespace slots_kelvo
