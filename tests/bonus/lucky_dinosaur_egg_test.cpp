/*
 * Plays the egg game on a headless engine from the start button to the messages that end it. The
 * outcomes are drawn on entry and belong to the order of opening, not to the eggs: whichever egg
 * is cracked first gets the first result. Coins and bombs are counted separately, shown raw during
 * play, and multiplied only for the report and the result. The bonus ends after the collect, with
 * the bomb count posted before the coins, and a ticked share has to finish first.
 */
#include "BonusSceneFixture.h"

#include "bonus/BonusNodes.h"
#include "bonus/jurassic/DinosaurLayout.h"
#include "bonus/jurassic/LuckyDinosaurEgg.h"
#include "engine/nodes/Label.h"
#include "state/SlotTheme.h"
#include "support/FakeWebDialogPresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::LuckyDinosaurEgg;
namespace layout = slots_kelvo::dinosaur_layout;

class LuckyDinosaurEggTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({50}, 0);
        result->multiplier = 5;
        // Records the bomb message in the same list as the end of the bonus, which lets a test
        // compare the order of the two as well as their values.
        engine::NotificationCenter::getInstance()->addObserver(
            recorder,
            [this](const engine::NotificationPayload& payload) {
                ended.push_back("MSG_UPDATE_BOMB_COUNT " + std::to_string(payload.asLongLong()));
            },
            "MSG_UPDATE_BOMB_COUNT");
    }
    // Enters with the egg pictures in order and the outcomes drawn from `rolls` (tier 1).
    void enterWith(std::initializer_list<int> rolls) {
        // The 52 zeros are used up before the outcomes are drawn, so `rolls` must come after them.
        // The queue is replaced, not extended, and has to be ready before createScene.
        draws = std::deque<int>(52, 0);
        draws.insert(draws.end(), rolls);
        game = enterGame<LuckyDinosaurEgg>(LuckyDinosaurEgg::createScene(machine("jurassic"), result));
        ASSERT_NE(game, nullptr);
    }
    std::string text(int tag) const { return textOf(game->getChildByTag(tag)); }
    // Aims at the egg itself, not at an index into the touch targets, because opened eggs drop out
    // of that list and the indexes shift.
    void crack(int egg) { tap(slots_kelvo::worldCentreOf(*game->getChildByTag(layout::EGG + egg))); }

    LuckyDinosaurEgg* game = nullptr;
};

TEST_F(LuckyDinosaurEggTest, a_10_a_300_three_bombs_then_the_dinosaur_pay_coins_and_bombs_times_the_multiplier) {
    // The first roll is the dinosaur, redrawn; then 10, 300, three bombs, the dinosaur.
    enterWith({70, 0, 64, 65, 66, 67, 70, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(game->tier, 1);
    EXPECT_EQ(game->eggResults, (std::vector<int>{0, 7, 8, 8, 8, 9, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(tapTarget(game)) << "the start button";
    ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 12; }, 1)) << "the eggs were never armed";

    crack(11);
    // Sent while egg 11 is still cracking; it must neither open egg 3 nor use up the second
    // result, which the later crack of egg 3 receives.
    crack(3);
    EXPECT_EQ(game->openedEggs, std::vector<int>{11}) << "one egg cracks at a time";
    frames(1.55f);
    EXPECT_EQ(text(layout::SCORE_LABEL), "10");
    EXPECT_NE(game->getChildByTag(layout::CREATURE + 11), nullptr);
    crack(3);
    frames(1.55f);
    EXPECT_EQ(text(layout::SCORE_LABEL), "310") << "the counters show the raw score";
    for (int egg : {0, 1, 2}) {
        crack(egg);
        frames(1.55f);
    }
    EXPECT_EQ(text(layout::BOMB_LABEL), "3");
    EXPECT_EQ(text(layout::SCORE_LABEL), "310");
    crack(4);
    frames(1.6f);
    EXPECT_FALSE(game->gameOver) << "the dinosaur takes 2.5 s";
    frames(1.0f);
    EXPECT_TRUE(game->gameOver);
    EXPECT_TRUE(game->touchTargets().empty());
    // Egg 5 was not touched, so its opened picture can only come from the final reveal.
    EXPECT_NE(game->getChildByTag(layout::CRACKED_EGG + 5), nullptr) << "the eggs left are shown";
    EXPECT_EQ(text(layout::SCORE_LABEL), "310") << "and count for nothing";
    EXPECT_TRUE(reports().empty());
    frames(3.6f);
    ASSERT_EQ(reports().size(), 1u);
    // Coins are multiplied by the bet and the multiplier, 310 x 50 x 5 = 77500, while the three
    // bombs are multiplied by 5 only.
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 310 * 50 * 5);
    EXPECT_EQ(sentValue(reports().front(), "winCoin"), 310 * 50 * 5);
    EXPECT_EQ(sentValue(reports().front(), "bombChange"), 15);
    EXPECT_EQ(sentText(reports().front(), "theme"), "jurassic");

    answerPrize(200);
    EXPECT_EQ(text(layout::SCORE_LABEL), "77500");
    EXPECT_EQ(text(layout::BOMB_LABEL), "15");
    ASSERT_TRUE(tapTarget(game));
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_BOMB_COUNT 15", "MSG_BONUS_END 77500"}));
}

TEST_F(LuckyDinosaurEggTest, twelve_eggs_without_the_dinosaur_end_after_the_twelfth_and_no_bombs_show_the_coin_line_only) {
    enterWith({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(tapTarget(game));
    for (int egg = 0; egg < 12; ++egg) {
        // An egg accepts a tap only when the one before has finished, so the loop waits for live
        // targets instead of a fixed time.
        ASSERT_TRUE(framesUntil([&] { return !game->touchTargets().empty(); }, 2)) << "egg " << egg;
        crack(egg);
    }
    frames(1.55f);
    EXPECT_TRUE(game->gameOver);
    frames(3.6f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 120 * 50 * 5);
    EXPECT_EQ(sentValue(reports().front(), "bombChange"), 0);
    answerPrize(200);
    // With no bombs won, the bomb line is left out, yet the bomb message is still posted with 0.
    EXPECT_EQ(game->getChildByTag(layout::BOMB), nullptr);
    EXPECT_FLOAT_EQ(game->getChildByTag(layout::COIN)->getPosition().y,
                    slots_kelvo::VisibleArea::now().centre().y + 50 + layout::SLIDE);
    ASSERT_TRUE(tapTarget(game));
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_BOMB_COUNT 0", "MSG_BONUS_END 30000"}));
}

TEST_F(LuckyDinosaurEggTest, a_ticked_share_names_the_coin_prize_and_the_bomb_prize_before_the_bonus_ends) {
    using slots_kelvo::Value;
    // The share title comes from this configuration, with the prize in the first %s and the game's
    // name in the second. It is set before the game is entered.
    controller->parseCommonConfig(slots_kelvo::ValueMap{
        {"share", slots_kelvo::ValueMap{{"caption", Value("")},
                                        {"items", slots_kelvo::ValueVector{Value(slots_kelvo::ValueMap{
                                                      {"key", Value("freegame")}, {"title", Value("Won %s in %s")}})}}}}});
    FakeWebDialogPresenter::ShownList shown = std::make_shared<std::vector<FakeWebDialogPresenter::Shown>>();
    FakeWebDialogPresenter::plugIn(shown);
    openSocialSession();
    // 10, 300, three bombs, then the dinosaur.
    enterWith({0, 64, 65, 66, 67, 70, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(tapTarget(game)) << "the start button";
    for (int egg = 0; egg < 6; ++egg) {
        // Waiting for the exact number of eggs left shows that the last one has finished and the
        // others are armed again.
        ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == static_cast<size_t>(12 - egg); }, 3));
        crack(egg);
    }
    ASSERT_TRUE(framesUntil([&] { return !reports().empty(); }, 10));
    answerPrize(200);
    game->onShareToggled();
    ASSERT_TRUE(tapTarget(game)) << "the collect button";
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->back().params.at("name").asString(), "Won 77500 coin(s) and 15 bomb(s) in Lucky Dinosaur Egg");
    // Collect has been tapped, but both messages stay back until the dialog is finished; otherwise
    // the game could leave with its share still open.
    EXPECT_TRUE(ended.empty()) << "the game waits for the share";
    FakeWebDialogPresenter::finish(shown, 0);
    stepFrame();
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_BOMB_COUNT 15", "MSG_BONUS_END 77500"}));
}

} // namespace
