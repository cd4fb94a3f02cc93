/*
 * Plays the card guessing game through its scene in both modes: as a bonus game started from a
 * spin result, and as a double win on a stake. A test enters a mode, queues the suit to be drawn,
 * taps a guess and waits until the game settles. The outcome is read from the labels, the requests
 * sent to the server and the end notification. Once a double win has sent a change, its
 * notification waits for the server's answer, so tests inspect the request first and answer it
 * afterwards.
 */
#include "BonusSceneFixture.h"

#include "bonus/vegas/CasinoCard.h"
#include "bonus/vegas/CasinoLayout.h"
#include "engine/nodes/Label.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slots_kelvo::CardGuess;
using slots_kelvo::CasinoCard;
namespace layout = slots_kelvo::casino_layout;

// Scripted draws of the suits: randomInRangeA(r, 0, 3) keeps r = 0 .. 3.
constexpr int SPADE = 0;
constexpr int HEART = 1;
constexpr int CLUB = 2;
constexpr int DIAMOND = 3;

// Sets a bet of 200 and a multiplier of 3, so a bonus value is reported 600 times over. The
// observer stores each end notification as text: the number when the payload is an integer,
// otherwise "none", which stands for no change.
class CasinoCardTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({200}, 0);
        result->multiplier = 3;
        engine::NotificationCenter::getInstance()->addObserver(
            recorder,
            [this](const engine::NotificationPayload& payload) {
                cardgameEnds.push_back(payload.isInt() ? std::to_string(payload.asLongLong()) : "none");
            },
            "MSG_ON_CARDGAME_END");
    }

    // The bonus game of `bonusCount` symbols, past its intro, the menu up.
    void enterBonus(int bonusCount) {
        // The count has to be set before the scene is created, since the starting value depends on
        // it.
        result->bonusCount = bonusCount;
        game = enterGame<CasinoCard>(CasinoCard::createScene(machine("vegas"), result, -1));
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(tapTarget(game)) << "no start button";
        ASSERT_TRUE(framesUntil([&] { return game->guessesOpen(); }, 2));
    }
    // The double-win game on `stake`, its menu up.
    void enterDouble(long long stake) {
        game = enterGame<CasinoCard>(CasinoCard::createScene(machine("vegas"), nullptr, stake));
        ASSERT_NE(game, nullptr);
        // Kept so that a test can check later that this scene no longer runs.
        gameScene = engine::Director::getInstance()->getRunningScene();
        ASSERT_TRUE(framesUntil([&] { return game->guessesOpen(); }, 2));
    }
    // Touches the button of `guess` with the suit `drawn` to come, and
    // waits until the game takes a touch again or reports.
    void guessOn(CardGuess guess, int drawn) {
        // The suit is queued before the tap, so that the draw for this guess finds it in the
        // script.
        draws.push_back(drawn);
        const std::vector<engine::Vec2> targets = game->touchTargets();
        ASSERT_GE(targets.size(), 6u);
        // The six guess buttons lead the target list in the order of the enum, whose guesses start
        // at 1; hence the index guess - 1.
        tap(targets.at(static_cast<size_t>(guess) - 1));
        ASSERT_FALSE(game->guessesOpen()) << "the menu is off while the card turns";
        ASSERT_TRUE(framesUntil([&] { return settled(); }, 6));
    }
    // A guess can end in several ways: the menu opens again, just the take-win button is left
    // after the fifth right double guess, or a report or end notification goes out. Waiting for
    // one of them alone would time out in the other cases.
    bool settled() const {
        return game->guessesOpen() || game->takeWinOpen() || game->isPrizeReported() || game->isChangeReported() ||
               !cardgameEnds.empty();
    }
    void takeWin() {
        ASSERT_TRUE(game->takeWinOpen());
        // The take-win button is the last touch target, whether the guess buttons are listed
        // before it or not.
        tap(game->touchTargets().back());
    }
    std::string labelText(int tag) const { return textOf(game->getChildByTag(tag)); }
    // The value label is a child of the card back, not of the game, so it needs a lookup in two
    // steps.
    std::string valueText() const {
        engine::Node* back = game->getChildByTag(layout::CARD_BACK);
        return textOf(back ? back->getChildByTag(layout::VALUE_LABEL) : nullptr);
    }
    // The server stores the last report; the player's coins in its reply are `coins`.
    void answerWithCoins(long long coins) {
        // The frame after the answer gives the game a chance to act on the reply before the test
        // checks anything.
        answerRequest(lastReport(), R"({"code":200,"coins":)" + std::to_string(coins) + "}");
        stepFrame();
    }

    CasinoCard* game = nullptr;
    engine::Scene* gameScene = nullptr;
    std::vector<std::string> cardgameEnds;
};

// Four symbols start the game at 100 * 5 = 500. A wrong guess pays that start, so 500 * 3 * 200 =
// 300,000 is sent and also written to the spin result.
TEST_F(CasinoCardTest, a_bonus_of_four_starts_at_500_and_a_wrong_first_guess_reports_it) {
    enterBonus(4);
    EXPECT_EQ(game->tier(), 5);
    EXPECT_EQ(valueText(), "500");
    EXPECT_FALSE(game->takeWinOpen()) << "the bonus game cannot be taken before a right guess";
    guessOn(CardGuess::BLACK, DIAMOND);
    ASSERT_TRUE(framesUntil([&] { return game->isPrizeReported(); }, 2));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports()[0], "coinChange"), 500 * 3 * 200);
    EXPECT_EQ(sentText(reports()[0], "theme"), "vegas");
    EXPECT_EQ(result->bonusWin, 500 * 3 * 200);
}

// A right colour doubles and a right suit multiplies by four: 100, 200, 800. The prize is 800 * 3
// * 200 = 480,000, and the bonus end is announced after the server accepted it and the player
// tapped collect.
TEST_F(CasinoCardTest, a_right_guess_counts_the_value_up_and_opens_the_take_win) {
    enterBonus(3);
    guessOn(CardGuess::RED, DIAMOND);
    EXPECT_EQ(valueText(), "200");
    EXPECT_TRUE(game->takeWinOpen());
    guessOn(CardGuess::HEART, HEART);
    EXPECT_EQ(valueText(), "800");
    EXPECT_EQ(game->getChildByTag(layout::FIRST_HISTORY + 1)->isVisible(), true) << "a right guess leaves its suit";
    takeWin();
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports()[0], "coinChange"), 800 * 3 * 200);
    answerPrize(200);
    ASSERT_TRUE(game->isResultShown());
    ASSERT_TRUE(tapTarget(game)) << "no collect button";
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_END " + std::to_string(800 * 3 * 200)});
}

// Five symbols start at 1000, and five right suits multiply that by 4 five times: 1000 * 1024 * 3
// * 200 = 614,400,000.
TEST_F(CasinoCardTest, five_right_suits_report_1024_times_the_start_without_a_touch) {
    enterBonus(5);
    for (int guess = 0; guess < 4; ++guess) guessOn(CardGuess::CLUB, CLUB);
    // The fifth guess is played by hand because it has to wait for the prize report itself, not
    // for the first sign that the game has settled.
    draws.push_back(SPADE);
    tap(game->touchTargets().at(static_cast<size_t>(CardGuess::SPADE) - 1));
    ASSERT_TRUE(framesUntil([&] { return game->isPrizeReported(); }, 6));
    EXPECT_EQ(sentValue(reports().at(0), "coinChange"), 1000LL * 1024 * 3 * 200);
    for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(game->getChildByTag(layout::FIRST_HISTORY + slot)->isVisible());
}

TEST_F(CasinoCardTest, a_bonus_count_outside_four_and_five_starts_at_100) {
    for (int count : {2, 6}) {
        SCOPED_TRACE(count);
        result->bonusCount = count;
        CasinoCard* card = CasinoCard::create(result, -1);
        // The card is made without a scene here, so the test calls enter and exit itself, as a
        // pair.
        card->onEnter();
        EXPECT_EQ(card->tier(), 1);
        EXPECT_EQ(card->amounts().base, 100);
        card->onExit();
    }
}

// An untouched stake is a change of zero, so there is nothing for the server to store. The end is
// posted at once with no number, and the next frame leaves the scene.
TEST_F(CasinoCardTest, taking_the_stake_back_at_once_ends_with_no_change_and_sends_nothing) {
    enterDouble(300);
    EXPECT_TRUE(game->takeWinOpen()) << "the double win may be taken from the start";
    takeWin();
    EXPECT_EQ(cardgameEnds, std::vector<std::string>{"none"});
    stepFrame();
    EXPECT_FALSE(gameSceneRuns(gameScene));
    EXPECT_TRUE(reports().empty());
}

// The labels show what the next right guess would make of the current amount: 600 after a doubled
// 300 offers 1,200 for a colour and 2,400 for a suit. The change sent is the gain, 600 - 300.
TEST_F(CasinoCardTest, a_doubled_stake_shows_its_odds_and_posts_the_change_the_server_stored) {
    enterDouble(300);
    EXPECT_EQ(labelText(layout::DOUBLE_LABEL), "600");
    guessOn(CardGuess::RED, HEART);
    EXPECT_EQ(labelText(layout::DOUBLE_LABEL), "1,200");
    EXPECT_EQ(labelText(layout::QUADRUPLE_LABEL), "2,400");
    takeWin();
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports()[0], "coinChange"), 300);
    EXPECT_EQ(sentText(reports()[0], "theme"), "common_casino");
    EXPECT_TRUE(cardgameEnds.empty()) << "nothing is posted before the server stored it";
    // Read before the answer, because the reply overwrites the player's coins.
    const long long before = controller->getMe()->coins;
    answerWithCoins(before + 300);
    EXPECT_EQ(cardgameEnds, std::vector<std::string>{"300"});
    EXPECT_EQ(controller->getMe()->coins, before + 300);
    stepFrame();
    EXPECT_FALSE(gameSceneRuns(gameScene));
}

// A right suit takes 300 to 1200, a gain of 900. The server's total rises by 950, and that
// difference is what the notification carries.
TEST_F(CasinoCardTest, the_change_posted_is_what_the_servers_coins_moved_by) {
    enterDouble(300);
    guessOn(CardGuess::SPADE, SPADE);
    takeWin();
    EXPECT_EQ(sentValue(reports().at(0), "coinChange"), 900);
    const long long before = controller->getMe()->coins;
    // Another change (a gift, a purchase) reached the record in between.
    answerWithCoins(before + 950);
    EXPECT_EQ(cardgameEnds, std::vector<std::string>{"950"});
}

TEST_F(CasinoCardTest, a_lost_double_win_shows_zero_and_reports_minus_the_stake) {
    enterDouble(300);
    guessOn(CardGuess::RED, CLUB);
    EXPECT_EQ(labelText(layout::DOUBLE_LABEL), "0");
    EXPECT_EQ(labelText(layout::QUADRUPLE_LABEL), "0");
    ASSERT_TRUE(framesUntil([&] { return game->isChangeReported(); }, 3));
    EXPECT_EQ(valueText(), "0");
    EXPECT_EQ(game->shown(), 0);
    EXPECT_EQ(sentValue(reports().at(0), "coinChange"), -300);
    const long long before = controller->getMe()->coins;
    answerWithCoins(before - 300);
    EXPECT_EQ(cardgameEnds, std::vector<std::string>{"-300"});
}

// Five right colours take 10 to 10 * 32 = 320, a gain of 310. Unlike the bonus game, this mode
// sends nothing until the player takes the win.
TEST_F(CasinoCardTest, after_five_right_double_guesses_only_the_take_win_is_left) {
    enterDouble(10);
    for (int guess = 0; guess < 5; ++guess) guessOn(CardGuess::BLACK, guess % 2 ? SPADE : CLUB);
    EXPECT_FALSE(game->guessesOpen());
    EXPECT_TRUE(game->takeWinOpen());
    EXPECT_EQ(game->touchTargets().size(), 1u);
    EXPECT_TRUE(reports().empty());
    takeWin();
    EXPECT_EQ(sentValue(reports().at(0), "coinChange"), 310);
}

// A refused request must not change the coins held locally. The end follows once the notice is
// closed, with no number, as for a stake taken back.
TEST_F(CasinoCardTest, a_refused_double_win_keeps_the_coins_and_ends_with_no_change) {
    enterDouble(300);
    guessOn(CardGuess::RED, HEART);
    takeWin();
    const long long before = controller->getMe()->coins;
    answerPrize(500);
    EXPECT_TRUE(cardgameEnds.empty()) << "the player is told first";
    closeNotice();
    EXPECT_EQ(cardgameEnds, std::vector<std::string>{"none"});
    EXPECT_EQ(controller->getMe()->coins, before);
    EXPECT_FALSE(gameSceneRuns(gameScene));
}

// A null result is accepted together with a positive stake such as 300; with 0 or -1 there is
// neither a spin nor a stake to play for.
TEST_F(CasinoCardTest, a_bonus_game_without_a_spin_result_is_not_made) {
    EXPECT_EQ(CasinoCard::createScene(machine("vegas"), nullptr, 0), nullptr);
    EXPECT_EQ(CasinoCard::createScene(machine("vegas"), nullptr, -1), nullptr);
}

} // namespace
