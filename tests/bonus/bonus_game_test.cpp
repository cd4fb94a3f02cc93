// What every game of the skeleton does, played by touches: one report of
// its prize, the result only once the server took it, the way out when it
// did not, the share box and the return to the reels.

#include "BonusSceneFixture.h"

#include "app/GameShutdown.h"
#include "bonus/BonusNodes.h"
#include "bonus/candy/CandyMonster.h"
#include "bonus/farm/FarmGame.h"
#include "bonus/forest/FairyGame.h"
#include "bonus/fruit/FruitBasket.h"
#include "bonus/grich/GoldenMiner.h"
#include "bonus/jurassic/LuckyDinosaurEgg.h"
#include "bonus/ocean/OceanLife.h"
#include "bonus/pirates/BeatPirates.h"
#include "bonus/vampire/BloodyCard.h"
#include "bonus/vegas/CasinoCard.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using slots_kelvo::BonusGame;
using slots_kelvo::SlotTheme;
using slots_kelvo::SpinResult;

// One row of the suite's table. The rows at the bottom fill it by position, so a field added or
// moved here shifts their values; the two flags come last because most rows leave them at their
// defaults.
struct GameCase {
    // Selects the machine in SetUp and also becomes the suffix of the test's name, so it has to be
    // unique in the table and made of letters, digits or underscores.
    const char* tag;
    // The theme the report names.
    const char* themeKey;
    // A plain function pointer: it takes a static createScene directly, or a lambda that captures
    // nothing.
    engine::Scene* (*createScene)(SlotTheme*, SpinResult*);
    // Every game wins something (the vampire cards may find no pair).
    bool alwaysWins = true;
    // The report carries a bomb-spell prize beside the coins (bombs x the multiplier).
    bool paysBombs = false;
};

// Google Test finds this by argument-dependent lookup and prints the tag in failure messages
// instead of the struct's raw bytes.
void PrintTo(const GameCase& c, std::ostream* out) {
    *out << c.tag;
}

// The share box's pictures, unticked to ticked: the common pair, and the vampire cards' own.
const std::map<std::string, std::string> kTickedBox = {{"ic_share_unsel.png", "ic_share_sel.png"},
                                                       {"blood_card_checkbox.png", "blood_card_checkbox_share.png"}};

// The cast gives null both for a null node and for a node that is no sprite, so either yields
// "(none)". That text is no key of kTickedBox, so such nodes never pass for a share box.
std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getPictureName() : "(none)";
}

// Walks depth first, each parent before its children, and leaves the starting node itself out. The
// pointers are not retained, so the list holds only while the tree stays as it was.
void addEveryNodeBelow(engine::Node* node, std::vector<engine::Node*>& nodes) {
    for (engine::Node* child : node->getChildren()) {
        nodes.push_back(child);
        addEveryNodeBelow(child, nodes);
    }
}

class BonusGameTest : public BonusSceneFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        // Set before the scene is created, as the game is handed this same result. With the bet of
        // 500 it makes the smallest step of a prize 2500.
        result->multiplier = 5;
        // The second argument is an index into the bets: 2 picks 500, the figure the prize checks
        // divide by.
        withBets({100, 200, 500}, 2);
        gameScene = GetParam().createScene(machine(GetParam().tag), result);
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_NE(gameScene, nullptr);
        // The tests go on comparing this pointer after the game has left the screen, so the
        // fixture holds a reference of its own until TearDown.
        gameScene->retain();
        game = enterGame<BonusGame>(gameScene);
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        // Null when the factory failed in SetUp. The reference is given back before the base
        // fixture takes its own parts down.
        if (gameScene) gameScene->release();
        BonusSceneFixture::TearDown();
    }
    // Plays to the report, which must be the only one.
    void playToTheReport() {
        ASSERT_TRUE(playToReport(game)) << "the game never reported its prize";
        ASSERT_EQ(reports().size(), 1u);
    }

    engine::Scene* gameScene = nullptr;
    BonusGame* game = nullptr;
};

TEST_P(BonusGameTest, reports_its_prize_once_and_shows_the_result_only_after_the_server_took_it) {
    playToTheReport();
    const size_t report = reports().front();
    const long long prize = result->bonusWin;
    // Zero passes only for the rows that set alwaysWins to false.
    EXPECT_TRUE(prize > 0 || !GetParam().alwaysWins) << prize;
    // A score of 3 would give 3 x 500 x 5 = 7500, which leaves no remainder; a prize of zero
    // passes too.
    EXPECT_EQ(prize % (500 * 5), 0) << "a prize is a score x the bet x the multiplier";
    EXPECT_EQ(sentValue(report, "coinChange"), prize);
    EXPECT_EQ(sentValue(report, "winCoin"), prize);
    // The report may move coins and, in some games, bombs. Everything else has to go out as zero,
    // the bets included.
    for (const char* zero : {"xpChange", "levelChange", "wildSpellChange", "boost5Change", "currentBet", "totalBet"}) {
        EXPECT_EQ(sentValue(report, zero), 0) << zero;
    }
    // Bombs are scaled by the multiplier of 5 but not by the bet, hence the smaller divisor; zero
    // passes as well.
    EXPECT_EQ(sentValue(report, "bombChange") % 5, 0);
    if (!GetParam().paysBombs) {
        EXPECT_EQ(sentValue(report, "bombChange"), 0);
    }
    EXPECT_EQ(sentText(report, "theme"), GetParam().themeKey);
    // Time runs on with no reply, to show that the result does not come up by itself.
    frames(10);
    EXPECT_FALSE(game->isResultShown());
    EXPECT_TRUE(game->touchTargets().empty()) << "nothing to touch while the server is asked";
    EXPECT_EQ(reports().size(), 1u);
    answerPrize(200);
    EXPECT_TRUE(game->isResultShown());
    // The player starts with 1000000 coins, so the accepted prize must be added exactly once.
    EXPECT_EQ(controller->getMe()->coins, 1000000 + prize);
    ASSERT_TRUE(tapTarget(game)) << "no collect button";
    frames(0.5f);
    // Each entry is the message's name, a space and its number. Comparing the whole list also
    // rules out a second ending.
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_END " + std::to_string(prize)});
    EXPECT_FALSE(gameSceneRuns(gameScene));
    EXPECT_EQ(reports().size(), 1u);
}

TEST_P(BonusGameTest, an_answer_to_another_report_does_not_stand_for_the_prize_s) {
    playToTheReport();
    const size_t prizeReport = reports().front();
    // A spin's report goes out after the prize's, so two requests are open and reports().back() is
    // the spin's. Its reply of 999500 is 1000000 less the bet of 500.
    client->update(-500, 0, 0, 0, 0, 0, "spin", 100, 500, 0);
    answerRequest(reports().back(), R"({"code":200,"coins":999500})");
    stepFrame();
    EXPECT_FALSE(game->isResultShown()) << "a late spin reply is not the prize's answer";
    // The stray reply must not count as a refusal either.
    EXPECT_EQ(notice(), nullptr);
    answerRequest(prizeReport, R"({"code":200,"coins":1000000})");
    stepFrame();
    EXPECT_TRUE(game->isResultShown());
}

TEST_P(BonusGameTest, a_refused_prize_goes_back_to_the_reels_with_nothing_won) {
    playToTheReport();
    answerPrize(503);
    EXPECT_FALSE(game->isResultShown());
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(ended.empty()) << "the player is told first";
    closeNotice();
    // The message carries 0 although the game had already worked out a prize.
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_UNCONFIRMED 0"});
    EXPECT_FALSE(gameSceneRuns(gameScene));
    EXPECT_EQ(controller->getMe()->coins, 1000000);
}

TEST_P(BonusGameTest, an_unanswered_prize_gives_up_after_its_wait_and_a_late_acceptance_is_shown_once) {
    playToTheReport();
    const long long prize = result->bonusWin;
    // Stops one short of the limit, where nothing may show yet; the next two step past it.
    frames(BonusGame::PRIZE_REPLY_LIMIT - 1);
    EXPECT_EQ(notice(), nullptr);
    frames(2);
    ASSERT_NE(notice(), nullptr);
    closeNotice();
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_UNCONFIRMED 0"});
    // The reply reaches a game that has already ended: the coins are still credited, but through a
    // different message than the usual end.
    answerPrize(200);
    frames(1);
    // The list of endings is never cleared here, so the earlier entry stays first.
    std::vector<std::string> expected{"MSG_BONUS_UNCONFIRMED 0"};
    // A prize of nothing has nothing to count up.
    if (prize != 0) expected.push_back("MSG_COIN_PURCHASED_OK " + std::to_string(prize));
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(controller->getMe()->coins, 1000000 + prize);
}

TEST_P(BonusGameTest, without_a_connection_the_player_is_told_at_once) {
    // Cut before play starts, so no report is ever sent. That is why playToReport is called
    // directly: playToTheReport insists on exactly one report.
    client->disconnect();
    ASSERT_TRUE(playToReport(game));
    EXPECT_TRUE(reports().empty());
    frames(0.1f);
    ASSERT_NE(notice(), nullptr);
    closeNotice();
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_UNCONFIRMED 0"});
}

TEST_P(BonusGameTest, the_share_box_ticks_only_in_an_open_session_and_collect_waits_for_the_share) {
    openSocialSession();
    playToTheReport();
    answerPrize(200);
    game->onShareToggled();
    game->onShareToggled();
    EXPECT_FALSE(game->isShareChecked()) << "ticked twice is unticked";
    game->onShareToggled();
    EXPECT_TRUE(game->isShareChecked());
    game->onCollectClicked();
    // The second press comes while the share is still pending and must not end the game twice; the
    // one-entry list below proves it.
    game->onCollectClicked();
    EXPECT_TRUE(ended.empty()) << "the share answers on a later frame";
    frames(0.5f);
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_END " + std::to_string(result->bonusWin)});
}

TEST_P(BonusGameTest, a_tap_on_the_share_button_over_its_box_shows_the_tick_and_a_second_the_box_again) {
    if (std::string(GetParam().tag) == "grich") {
        GTEST_SKIP() << "the mine cart shows its tick inside a box of its own (its own test)";
    }
    openSocialSession();
    playToTheReport();
    answerPrize(200);
    frames(2);
    std::vector<engine::Node*> nodes;
    addEveryNodeBelow(game, nodes);
    engine::MenuItemSprite* button = nullptr;
    for (engine::Node* node : nodes) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
        // Only unticked pictures are keys of the map, so a hit means a button that currently shows
        // an empty box.
        if (item && kTickedBox.count(pictureOf(item->getNormalImage()))) {
            ASSERT_EQ(button, nullptr) << "one share button";
            button = item;
        }
    }
    ASSERT_NE(button, nullptr) << "no share button showing the unticked box";
    const std::string unticked = pictureOf(button->getNormalImage());
    // Taken once and used for both taps, so the second lands on the same spot after the picture
    // has changed.
    const engine::Vec2 place = slots_kelvo::worldCentreOf(*button);
    // The button's own image is left out, since it would always match itself. What must be found
    // is a separate sprite with the same picture, its centre less than 1 away.
    const bool onItsBox = std::any_of(nodes.begin(), nodes.end(), [&](engine::Node* node) {
        return node != button->getNormalImage() && pictureOf(node) == unticked &&
               slots_kelvo::worldCentreOf(*node).distance(place) < 1;
    });
    EXPECT_TRUE(onItsBox) << "the button lies on the unticked box's picture";
    tap(place);
    EXPECT_TRUE(game->isShareChecked());
    EXPECT_EQ(pictureOf(button->getNormalImage()), kTickedBox.at(unticked));
    tap(place);
    EXPECT_FALSE(game->isShareChecked());
    EXPECT_EQ(pictureOf(button->getNormalImage()), unticked);
    EXPECT_TRUE(ended.empty()) << "the box is not the collect button";
}

TEST_P(BonusGameTest, without_a_social_session_the_box_cannot_be_ticked) {
    playToTheReport();
    answerPrize(200);
    game->onShareToggled();
    EXPECT_FALSE(game->isShareChecked());
    game->onCollectClicked();
    // No frames are run in between: with nothing to share, the ending has to come within the call
    // itself.
    EXPECT_EQ(ended.size(), 1u) << "collect ends the game at once";
}

// In a process of its own, as the player ends the game: a sanitizer
// finding or a hang ends it with another code.
TEST_P(BonusGameTest, the_game_ended_while_its_prize_report_waits_ends_cleanly) {
    // In this style the child process starts the test program afresh and runs this test from its
    // beginning, so it plays its own game up to the statement below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    playToTheReport();
    // The statement runs in the child alone, so the parent's pool stays whole. std::_Exit skips
    // destructors, which keeps the pool destroyed by hand from being destroyed again. Code 0 means
    // the shutdown took under ten seconds, 3 that it took longer.
    EXPECT_EXIT(
        {
            // The fixture's own pool goes first: the game's end unwinds only the bottom one.
            std::destroy_at(&pool);
            const auto started = std::chrono::steady_clock::now();
            slots_kelvo::shutDownGame();
            // A guard against waiting on the server, far above what it takes.
            std::_Exit(std::chrono::steady_clock::now() - started < std::chrono::seconds(10) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Two tags may share a game: australia runs the ocean one and must report the theme "ocean". The
// trailing flags are alwaysWins, then paysBombs, so jurassic may win no coins but may report
// bombs.
INSTANTIATE_TEST_SUITE_P(Games, BonusGameTest,
                         ::testing::Values(GameCase{"fruit", "fruit", slots_kelvo::FruitBasket::createScene},
                                           GameCase{"vampire", "vampire", slots_kelvo::BloodyCard::createScene, false},
                                           GameCase{"forest", "forest", slots_kelvo::FairyGame::createScene},
                                           GameCase{"candy", "candy", slots_kelvo::CandyMonster::createScene},
                                           GameCase{"grich", "grich", slots_kelvo::GoldenMiner::createScene},
                                           GameCase{"ocean", "ocean", slots_kelvo::OceanLife::createScene},
                                           GameCase{"australia", "ocean", slots_kelvo::OceanLife::createScene},
                                           GameCase{"pirates", "pirates", slots_kelvo::BeatPirates::createScene},
                                           GameCase{"farm", "farm", slots_kelvo::FarmGame::createScene},
                                           GameCase{"jurassic", "jurassic", slots_kelvo::LuckyDinosaurEgg::createScene, false,
                                                    true},
                                           // The card gamble as the machine's bonus game (no stake).
                                           GameCase{"vegas", "vegas",
                                                    [](SlotTheme* theme, SpinResult* spin) {
                                                        // This factory takes a third argument, so a lambda
                                                        // adapts it to the two-argument pointer of the
                                                        // table.
                                                        return slots_kelvo::CasinoCard::createScene(theme, spin, -1);
                                                    }}),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.tag); });

} // namespace
