/*
 * Checks the report of a finished spin against figures worked out by hand, and the win and bonus
 * arithmetic at the limits of its integer types. Each row of cases() reaches the parameterised
 * test as a ReportCase, is split into a SpinResult and a SpinReportInput, goes through
 * makeSpinReport and is compared field by field. The fixture loads a level table beforehand,
 * because a spin that reaches a new level also reports that level's reward.
 */
#include "core/SpinResult.h"
#include "play/SpinReport.h"
#include "state/MachineFixture.h"
#include "state/Me.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace {

using slots_kelvo::SpinReport;
using slots_kelvo::SpinReportInput;
using slots_kelvo::SpinResult;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

struct ReportCase {
    const char* name;
    // The result.
    int win = 0;
    int expCount = 0;
    bool freeSpin = false;
    int respunReel = -1;
    int multiplier = 1;
    bool wildSpell = false;
    int bonusWin = 0;
    // The input.
    const char* theme = "ocean";
    int totalBet = 500;
    int extraXp = 0;
    long long shownExp = 0;
    // Expected.
    long long coinChange;
    int xpChange, levelChange, wildSpellChange, boost5Change, bombChange, currentBet, totalBetSent;
    long long winCoin;
    int betExp;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReportCase.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

// Level 12 (the player's) needs 100000 experience to reach level 13, whose
// reward is 3000 coins, 1 bomb, 2 wild spells and 3 boosts.
class SpinReportTest : public MachineFixture, public ::testing::WithParamInterface<ReportCase> {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        ValueVector rows;
        for (int level = 1; level <= 20; ++level) {
            // The experience step is the same at each level, so shownExp alone decides whether a
            // row crosses into level 13. The bonusBoost2 of that level is what the report counts
            // as wild spells.
            rows.push_back(ValueMap{{"userLevel", level},
                                    {"maxBet", 2000},
                                    {"userXpDiff", 100000},
                                    {"bonusCoin", level == 13 ? 3000 : 0},
                                    {"bonusBomb", level == 13 ? 1 : 0},
                                    {"bonusBoost2", level == 13 ? 2 : 0},
                                    {"bonusBoost5", level == 13 ? 3 : 0}});
        }
        controller->parseLevelInfo(rows, true);
    }
};

TEST_P(SpinReportTest, reports_the_spin_in_the_ten_values_the_server_takes) {
    const ReportCase& c = GetParam();
    auto* result = new SpinResult();
    result->totalWin = c.win;
    result->expCount = c.expCount;
    result->isFreeSpin = c.freeSpin;
    result->respunReel = c.respunReel;
    result->multiplier = c.multiplier;
    result->wildSpellUsed = c.wildSpell;
    result->bonusWin = c.bonusWin;
    SpinReportInput input;
    input.theme = c.theme;
    input.totalBet = c.totalBet;
    input.currentBet = 50;
    input.expBet = 100;
    input.extraXp = c.extraXp;
    input.shownLevel = 12;
    input.shownExp = c.shownExp;

    const SpinReport report = slots_kelvo::makeSpinReport(*result, input);
    // The report is read after this release, so it must not depend on the result still being
    // alive.
    result->release();

    EXPECT_EQ(report.coinChange, c.coinChange);
    EXPECT_EQ(report.xpChange, c.xpChange);
    EXPECT_EQ(report.levelChange, c.levelChange);
    EXPECT_EQ(report.wildSpellChange, c.wildSpellChange);
    EXPECT_EQ(report.boost5Change, c.boost5Change);
    EXPECT_EQ(report.bombChange, c.bombChange);
    EXPECT_EQ(report.theme, c.theme);
    EXPECT_EQ(report.currentBet, c.currentBet);
    EXPECT_EQ(report.totalBet, c.totalBetSent);
    EXPECT_EQ(report.winCoin, c.winCoin);
    EXPECT_EQ(report.betExp, c.betExp);
}

// The empty braces zero the expected fields, which have no initialisers of their own, so a row
// names just the expectations that are not zero.
ReportCase make(const char* name) {
    ReportCase c{};
    c.name = name;
    c.respunReel = -1;
    c.multiplier = 1;
    c.theme = "ocean";
    c.totalBet = 500;
    return c;
}

std::vector<ReportCase> cases() {
    std::vector<ReportCase> all;
    ReportCase c = make("paid_spin_stakes_the_total_bet_and_sends_the_bets");
    c.win = 1200, c.expCount = 2;
    // 1200 won less 500 staked gives 700 coins. The experience is 500 for the bet plus 2 x 100 for
    // expCount, which also makes 700.
    c.coinChange = 700, c.xpChange = 700, c.currentBet = 50, c.totalBetSent = 500, c.winCoin = 1200, c.betExp = 500;
    all.push_back(c);

    c = make("free_spin_stakes_nothing_and_sends_no_bet");
    c.win = 1200, c.expCount = 2, c.freeSpin = true;
    // The stake drops out of the coins, but the bet still earns its 500 experience, so xpChange
    // and betExp match the paid spin while both bets are sent as 0.
    c.coinChange = 1200, c.xpChange = 700, c.winCoin = 1200, c.betExp = 500;
    all.push_back(c);

    c = make("bomb_respin_reports_its_whole_win_and_charges_only_the_bomb");
    // The result of a respin still carries the multiplier and the wild spell, yet neither is
    // charged. The 900 is reported as it stands, not times 5.
    c.win = 900, c.totalBet = 0, c.respunReel = 3, c.multiplier = 5, c.wildSpell = true;
    c.coinChange = 900, c.bombChange = -1, c.winCoin = 900;
    all.push_back(c);

    c = make("bomb_respin_of_a_free_spin_charges_only_the_bomb");
    c.win = 900, c.totalBet = 0, c.respunReel = 1, c.multiplier = 5, c.wildSpell = true, c.freeSpin = true;
    c.coinChange = 900, c.bombChange = -1, c.winCoin = 900;
    all.push_back(c);

    c = make("paid_spin_charges_the_boost_and_the_wild_spell_it_used");
    c.multiplier = 5, c.wildSpell = true;
    c.coinChange = -500, c.xpChange = 500, c.wildSpellChange = -1, c.boost5Change = -1, c.currentBet = 50,
    c.totalBetSent = 500, c.betExp = 500;
    all.push_back(c);

    c = make("spells_of_a_free_spin_are_not_charged");
    c.freeSpin = true, c.multiplier = 5, c.wildSpell = true;
    c.xpChange = 500, c.betExp = 500;
    all.push_back(c);

    c = make("extra_experience_rounds_the_bet_share_up_from_the_half");
    // extraXp acts as a percentage: 10 per cent of 5000 is 500, and of the 100 for one counted
    // cell it is 10. The sum of 5610.5 loses its half, and betExp is 5000 + 500 = 5500.
    c.totalBet = 5000, c.extraXp = 10, c.expCount = 1;
    // 5000 + 100 + 500.5 (bet share) + 10 (cells' share), truncated.
    c.coinChange = -5000, c.xpChange = 5610, c.currentBet = 50, c.totalBetSent = 5000, c.betExp = 5500;
    all.push_back(c);

    c = make("luxury_adds_the_bonus_win_times_the_bet");
    c.theme = "luxury", c.win = 100, c.bonusWin = 4;
    c.coinChange = -200, c.xpChange = 500, c.currentBet = 50, c.totalBetSent = 500, c.winCoin = 300, c.betExp = 500;
    all.push_back(c);

    c = make("luxury_bonus_is_multiplied_by_the_boost_as_the_bonus_step_shows_it");
    // Only the bonus is multiplied here. The win of 500 goes in and comes out unchanged, so
    // winCoin is 500 + 1000 = 1500, less 500 staked for coinChange.
    c.theme = "luxury", c.win = 500, c.bonusWin = 4, c.multiplier = 5;
    // 4 x 50 x 5 = 1000 bonus coins.
    c.coinChange = 1000, c.xpChange = 500, c.boost5Change = -1, c.currentBet = 50, c.totalBetSent = 500,
    c.winCoin = 1500, c.betExp = 500;
    all.push_back(c);

    c = make("crossing_into_a_level_adds_its_reward");
    // 99600 + 500 = 100100 passes the 100000 needed. The reward is netted with the costs of the
    // spin: -500 + 3000 coins and -1 + 2 wild spells.
    c.shownExp = 99600, c.wildSpell = true;
    c.coinChange = 2500, c.xpChange = 500, c.levelChange = 1, c.wildSpellChange = 1, c.boost5Change = 3,
    c.bombChange = 1, c.currentBet = 50, c.totalBetSent = 500, c.betExp = 500;
    all.push_back(c);

    // The bonus is the line's value times the bet of 50: past the int range, reported whole.
    c = make("a_win_beyond_the_int_range_is_reported_whole");
    // 2147483647 + 2147483647 x 50 = 109521665997, so both the product and the sum need 64 bits.
    c.theme = "luxury", c.win = std::numeric_limits<int>::max(), c.bonusWin = std::numeric_limits<int>::max();
    c.coinChange = 109521665997LL - 500, c.xpChange = 500, c.currentBet = 50, c.totalBetSent = 500,
    c.winCoin = 109521665997LL, c.betExp = 500;
    all.push_back(c);
    return all;
}

// The row names become test names, which GoogleTest limits to letters, digits and underscores and
// requires to be unique.
INSTANTIATE_TEST_SUITE_P(Reports, SpinReportTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// This test shares the fixture but has no parameter, so GetParam() cannot be called in it. The
// missing row costs only the reward: the level change is still 1, and a spin that won nothing
// still costs its 500.
TEST_F(SpinReportTest, a_level_reached_without_its_row_gives_nothing_and_asks_for_it) {
    // The player stands at level 13 above the shown 12; the table ends at 12.
    ValueVector rows;
    for (int level = 1; level <= 12; ++level) {
        rows.push_back(ValueMap{{"userLevel", level}, {"maxBet", 2000}});
    }
    controller->parseLevelInfo(rows, true);
    controller->getMe()->xpLevel = 13;
    auto* result = new SpinResult();
    SpinReportInput input;
    input.theme = "ocean";
    input.totalBet = 500;
    input.shownLevel = 12;
    const SpinReport report = slots_kelvo::makeSpinReport(*result, input);
    result->release();
    EXPECT_EQ(report.newLevel, 13u);
    EXPECT_EQ(report.levelChange, 1);
    EXPECT_TRUE(report.rewardRowMissing);
    EXPECT_EQ(report.reward.coins, 0);
    EXPECT_EQ(report.coinChange, -500);
    EXPECT_EQ(report.bombChange, 0);
}

struct MultiplierCase {
    int win;
    int multiplier;
    int expected;
};

// 2147483647 / 5 + 1 is 429496730, the smallest win whose fivefold, 2147483650, no longer fits an
// int, so it marks the exact start of the clamping.
TEST(MultipliedWinTest, the_boost_is_applied_in_64_bits_and_held_at_the_int_range) {
    const MultiplierCase cases[] = {
        {1200, 1, 1200},
        {1200, 5, 6000},
        {std::numeric_limits<int>::max() / 5 + 1, 5, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), 5, std::numeric_limits<int>::max()},
        {0, 5, 0},
    };
    for (const MultiplierCase& c : cases) {
        EXPECT_EQ(slots_kelvo::multipliedWin(c.win, c.multiplier), c.expected) << c.win << " x " << c.multiplier;
    }
    // The luxury bonus is a 64-bit figure: a product past the int range comes back whole, and only
    // one past the long long range is held at its maximum.
    EXPECT_EQ(slots_kelvo::luxuryBonusCoins(20, 100, 5), 10000);
    EXPECT_EQ(slots_kelvo::luxuryBonusCoins(std::numeric_limits<int>::max(), 100, 5), 1073741823500LL);
    EXPECT_EQ(slots_kelvo::luxuryBonusCoins(std::numeric_limits<long long>::max(), 100, 5),
              std::numeric_limits<long long>::max());
}

} // namespace
