/*
 * Checks the card bonus through its tables, its drawn cards and the coin list built for a tap.
 * Each test starts from a parsed configuration and a fixed random seed, then calls the controller
 * with a bonus win, a row, a tapped position and a card count. The table test pins the layout that
 * the draw tests lean on: table positions 13 and 14 stand for the line and the witch, and the
 * positions before them are coin multipliers.
 */
#include "ControllerFixture.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <set>

using slots_kelvo::WitchCard;

namespace {

class WitchCardTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        controller->parseOzGameConfig();
        // With a fixed seed a failure repeats on every run, and the frequency bounds further down
        // cannot fail by chance now and then.
        engine::useSeededRandom(41);
    }
    void TearDown() override {
        // The seed is process-wide, so it is undone here to keep later tests from inheriting it.
        engine::useSystemRandom();
        ControllerFixture::TearDown();
    }

    // The coin worths a row can show: each table value it draws times the bonus win.
    std::set<long long> coinWorths(int row, long long bonusWin) {
        std::set<long long> worths;
        const std::vector<int>& percents = controller->ozGameProbs[static_cast<size_t>(row)];
        // Stops before the last two entries, the line and the witch. Writing it as i + 2 also
        // keeps an empty row from wrapping the unsigned size.
        for (size_t i = 0; i + 2 < percents.size(); ++i) {
            if (percents[i] > 0) {
                worths.insert(controller->ozGameScores[i] * bonusWin);
            }
        }
        return worths;
    }
};

TEST_F(WitchCardTest, the_built_in_tables_are_complete) {
    // Asserted rather than expected, because the indexing below would read past the end of a
    // shorter table.
    ASSERT_EQ(controller->ozGameScores.size(), 15u);
    EXPECT_EQ(controller->ozGameScores[13], -1);
    EXPECT_EQ(controller->ozGameScores[14], 0);
    ASSERT_EQ(controller->ozGameProbs.size(), 4u);
    for (const std::vector<int>& row : controller->ozGameProbs) {
        ASSERT_EQ(row.size(), 15u);
        EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 100);
    }
    EXPECT_EQ(controller->ozGameProbs[2][5], 12);
    // Of five cards, these counts leave 4, 3, 2 and 2 coin cards for rows 0 to 3.
    EXPECT_EQ(controller->ozALineCount, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(controller->ozGameOverCount, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(WitchCardTest, every_row_holds_its_line_cards_and_witches_whatever_the_bonus_win) {
    // A bonus win of 0 makes every coin card worth what a witch is worth; the
    // row must still hold exactly its witches.
    for (int bonusWin : {10, 0}) {
        for (int row = 0; row < 4; ++row) {
            const std::set<long long> coins = coinWorths(row, bonusWin);
            for (int draw = 0; draw < 400; ++draw) {
                // Cycles the tap through all five positions, 80 draws each.
                const int pick = draw % 5;
                const std::vector<WitchCard> cards = controller->drawWitchCards(bonusWin, row, pick, 5);
                ASSERT_EQ(cards.size(), 5u);
                int lines = 0;
                int witches = 0;
                for (const WitchCard& card : cards) {
                    if (card.kind == WitchCard::Kind::Line) {
                        ++lines;
                        EXPECT_EQ(card.worth, -1);
                    } else if (card.kind == WitchCard::Kind::Witch) {
                        ++witches;
                        EXPECT_EQ(card.worth, 0);
                    } else {
                        EXPECT_EQ(coins.count(card.worth), 1u) << "row " << row << " coin worth " << card.worth;
                    }
                }
                EXPECT_EQ(lines, controller->ozALineCount[static_cast<size_t>(row)]) << "row " << row;
                EXPECT_EQ(witches, controller->ozGameOverCount[static_cast<size_t>(row)]) << "row " << row;
            }
        }
    }
}

TEST_F(WitchCardTest, the_tapped_card_shows_the_first_draw) {
    // Row 2's first draw is the witch 64 times in 100: far more often than the
    // 2 witches in 5 cards that a random position would show.
    int witches = 0;
    const int draws = 1000;
    for (int draw = 0; draw < draws; ++draw) {
        const std::vector<WitchCard> cards = controller->drawWitchCards(10, 2, 1, 5);
        witches += cards[1].kind == WitchCard::Kind::Witch ? 1 : 0;
    }
    // About 640 witches are expected in 1000 draws, so the bounds are 550 and 730; a random
    // position would give about 400 and fail here.
    EXPECT_GT(witches, draws * 55 / 100);
    EXPECT_LT(witches, draws * 73 / 100);
}

TEST_F(WitchCardTest, game_coins_list_the_worths_then_the_coin_total_in_64_bits) {
    for (int bonusWin : {10, INT_MAX, 0}) {
        for (int draw = 0; draw < 200; ++draw) {
            const std::vector<long long> values = controller->getGameCoins(bonusWin, 3, draw % 5, 5);
            ASSERT_EQ(values.size(), 6u);
            long long total = 0;
            for (size_t i = 0; i < 5; ++i) {
                total += values[i] > 0 ? values[i] : 0;
            }
            EXPECT_EQ(values[5], total);
            if (bonusWin == INT_MAX) {
                // Row 3's coin cards are worth 50 to 150 times the bonus win.
                EXPECT_GE(values[5], 50LL * INT_MAX);
            }
            if (bonusWin == 0) {
                EXPECT_EQ(values[5], 0);
            }
        }
    }
}

TEST_F(WitchCardTest, a_row_or_tap_outside_the_game_gives_no_cards) {
    // Each case is row, tap, card count: rows just outside 0 to 3, taps just outside five cards,
    // and no cards at all.
    const int cases[][3] = {{-1, 0, 5}, {4, 0, 5}, {0, 5, 5}, {0, -1, 5}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(controller->getGameCoins(10, c[0], c[1], c[2]).empty()) << c[0] << " " << c[1] << " " << c[2];
    }
}

} // namespace
