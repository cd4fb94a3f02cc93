/*
 * Plays one whole round of the pirate shooting bonus by touches, from the start button to the end
 * message. SetUp fixes the bet, the bonus count and the draws, so the outcome of each shot is
 * known beforehand. The order of steps matters: shots use up the draws in turn, and a shot has to
 * finish before the next one is taken. The test then answers the prize report itself and reads the
 * result screen after that.
 */
#include "BonusSceneFixture.h"

#include "bonus/BonusNodes.h"
#include "bonus/pirates/BeatPirates.h"
#include "bonus/pirates/PirateLayout.h"
#include "engine/nodes/Label.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::BeatPirates;
namespace layout = slots_kelvo::pirate_layout;

class BeatPiratesTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({2}, 0);
        result->bonusCount = 4;
        result->multiplier = 1;
        // A pirate redrawn, treasure 0 (50); treasure 3 (25); pirates 8 and 10.
        draws = {80, 0, 30, 76, 90};
        game = enterGame<BeatPirates>(BeatPirates::createScene(machine("pirates"), result));
        ASSERT_NE(game, nullptr);
    }
    engine::Node* barrel(int i) const { return game->getChildByTag(layout::BARREL + i); }
    // The value label a treasure's picture carries.
    std::string valueOf(int hit) const {
        // `hitBarrels` is in the order of the shots, so `hit` 0 is the first barrel hit, wherever
        // it stands; the picture's tag counts by shot too.
        engine::Node* item = barrel(game->hitBarrels.at(static_cast<size_t>(hit)))->getChildByTag(layout::ITEM + hit);
        return item && !item->getChildren().empty() ? textOf(item->getChildren().at(0)) : "(none)";
    }
    // Goes by the barrel's own place and not by touchTargets(), so a shot can be tried while the
    // game offers no target.
    void shoot(int i) { tap(slots_kelvo::worldCentreOf(*barrel(i))); }

    BeatPirates* game = nullptr;
};

TEST_F(BeatPiratesTest, treasures_50_and_25_then_two_pirates_at_tier_4_and_bet_2_pay_600) {
    EXPECT_EQ(game->tierMultiplier, 4);
    ASSERT_TRUE(tapTarget(game)) << "the start button";
    ASSERT_EQ(game->touchTargets().size(), 12u);
    EXPECT_EQ(textOf(game->getChildByTag(layout::SCORE_LABEL)), "0");

    shoot(2);
    EXPECT_TRUE(game->touchTargets().empty()) << "a shot is being shown";
    // Comes while the first shot is shown, so it must neither hit barrel 5 nor use up a draw: the
    // 30 has to be left for barrel 7.
    shoot(5);
    EXPECT_EQ(game->hitBarrels, std::vector<int>{2});
    EXPECT_EQ(valueOf(0), "200") << "the value times the tier";
    frames(3.0f);
    EXPECT_TRUE(game->busy);
    frames(0.3f);
    EXPECT_FALSE(game->busy) << "a treasure's shot is over after 3.2 s";
    EXPECT_EQ(textOf(game->getChildByTag(layout::SCORE_LABEL)), "200");
    shoot(2);
    EXPECT_EQ(game->hitBarrels, std::vector<int>{2}) << "a barrel is hit once";

    shoot(7);
    EXPECT_EQ(valueOf(1), "100");
    frames(3.3f);
    EXPECT_EQ(textOf(game->getChildByTag(layout::SCORE_LABEL)), "300");

    shoot(9);
    EXPECT_EQ(game->round.lives, 1);
    EXPECT_EQ(valueOf(2), "(none)") << "a pirate shows no value";
    // The touch itself ran a frame of 1/60 s, so this stops a little short of 3.9 s.
    frames(3.8f);
    EXPECT_TRUE(game->busy);
    frames(0.2f);
    EXPECT_FALSE(game->busy) << "the first pirate's shot is over after 3.9 s";

    shoot(0);
    EXPECT_TRUE(game->round.over());
    frames(4.0f);
    EXPECT_TRUE(game->touchTargets().empty()) << "the game is over";
    ASSERT_EQ(reports().size(), 1u);
    // 50 x 4 and 25 x 4 make a score of 300; times bet 2 and multiplier 1 that is 600.
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 600);
    EXPECT_EQ(sentText(reports().front(), "theme"), "pirates");
    EXPECT_EQ(result->bonusWin, 600);

    answerPrize(200);
    EXPECT_EQ(barrel(2), nullptr);
    const char* numbers[] = {"300", "2", "1", "600"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(textOf(game->getChildByTag(layout::RESULT_NUMBER + i)), numbers[i]) << i;
    }
    EXPECT_EQ(textOf(game->getChildByTag(layout::PRIZE_LABEL)), "600");
    ASSERT_TRUE(tapTarget(game));
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_END 600"});
    EXPECT_EQ(reports().size(), 1u);
}

} // namespace
