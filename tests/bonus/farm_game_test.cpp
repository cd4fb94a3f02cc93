/*
 * Plays one whole farm round, from the start button to the end message, with the animal under each
 * tile fixed by the draws. Opening a tile blocks the field, and a pair blocks it longer. The third
 * animal of a kind ends the round, which is reported, answered and then shown as a result.
 */
#include "BonusSceneFixture.h"

#include "bonus/BonusNodes.h"
#include "bonus/farm/FarmGame.h"
#include "bonus/farm/FarmLayout.h"
#include "engine/nodes/Label.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::FarmGame;
namespace layout = slots_kelvo::farm_layout;

class FarmGameTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({2}, 0);
        result->bonusCount = 4;
        result->multiplier = 1;
        // Tiles 0 and 1 hide kind 0 (500), tiles 2 to 4 kind 7 (50), the rest kind 1 (300).
        draws = {0, 0, 99, 99, 99};
        // Nines fill the remaining thirteen of the eighteen tiles with kind 1, which this round
        // does not open.
        for (int tile = 5; tile < 18; ++tile) draws.push_back(9);
        game = enterGame<FarmGame>(FarmGame::createScene(machine("farm"), result));
        ASSERT_NE(game, nullptr);
    }
    engine::Node* tile(int i) const { return game->getChildByTag(layout::MENU)->getChildByTag(layout::TILE + i); }
    // Tiles are children of the menu, so the tap needs the centre in world coordinates and not the
    // tile's own position.
    void open(int i) { tap(slots_kelvo::worldCentreOf(*tile(i))); }
    // Gives "(none)" when the animal is missing, has no label as its first child, or its label is
    // still hidden.
    std::string valueOn(int i) const {
        engine::Node* animal = game->getChildByTag(layout::ANIMAL + i);
        auto* label = animal && !animal->getChildren().empty() ? dynamic_cast<engine::Label*>(animal->getChildren().at(0))
                                                               : nullptr;
        return label && label->isVisible() ? label->getString() : "(none)";
    }
    std::string text(int tag) const { return textOf(game->getChildByTag(tag)); }

    FarmGame* game = nullptr;
};

TEST_F(FarmGameTest, a_triple_of_50_ends_the_game_though_500_has_a_pair_and_pays_50_x_5_x_bet) {
    EXPECT_EQ(game->tierMultiplier, 5);
    ASSERT_TRUE(tapTarget(game)) << "the start button";
    ASSERT_EQ(game->touchTargets().size(), 18u);

    open(0);
    // No targets at all, so the tap on tile 5 that follows has to be lost and not kept for later.
    EXPECT_TRUE(game->touchTargets().empty()) << "the field waits while a tile opens";
    open(5);
    frames(1.35f);
    EXPECT_EQ(valueOn(0), "(none)");
    frames(0.1f);
    EXPECT_EQ(valueOn(0), "2500") << "the value times the tier";
    EXPECT_EQ(valueOn(5), "(none)") << "a tap during the opening reached no tile";
    EXPECT_EQ(game->touchTargets().size(), 17u) << "a first of its kind frees the field at once";

    open(1);
    frames(1.5f);
    EXPECT_TRUE(game->touchTargets().empty()) << "a pair pulses first";
    // 2.4 s after the tap the pulse is over and the two opened tiles are gone from the targets.
    frames(0.9f);
    EXPECT_EQ(game->touchTargets().size(), 16u);
    open(1);
    EXPECT_EQ(game->touchTargets().size(), 16u) << "an opened tile takes no tap";

    for (int i : {2, 3, 4}) {
        // Tiles 2 and 3 make a second pair, whose pulse holds the field longer than a single
        // opening, so the wait is for the targets and not for a fixed time.
        ASSERT_TRUE(framesUntil([&] { return !game->touchTargets().empty(); }, 3)) << "tile " << i;
        open(i);
    }
    frames(1.5f);
    EXPECT_EQ(valueOn(4), "250");
    // The result keeps the plain value 50, while the tile shows it times the tier, 250.
    EXPECT_EQ(game->resultValue, 50);
    EXPECT_TRUE(game->touchTargets().empty());
    EXPECT_TRUE(reports().empty()) << "the triple is celebrated 2.9 s first";
    frames(3.0f);
    ASSERT_EQ(reports().size(), 1u);
    // 50 x 5 for the tier x 2 for the bet x 1 for the multiplier.
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 500);
    EXPECT_EQ(sentText(reports().front(), "theme"), "farm");

    answerPrize(200);
    EXPECT_EQ(game->getChildByTag(layout::ANIMAL), nullptr);
    // The factors as the result lists them: value times tier, bet, multiplier and their product.
    const char* numbers[] = {"250", "2", "1", "500"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(layout::RESULT_NUMBER + i), numbers[i]) << i;
    }
    EXPECT_EQ(text(layout::PRIZE_LABEL), "500");
    ASSERT_TRUE(tapTarget(game));
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_END 500"});
}

} // namespace
