/*
 * Plays one whole fruit game on a headless engine, from the intro through the wheel and the
 * baskets to the paid prize. SetUp scripts the draws that fix the picks and the fruits before the
 * scene is created, so the score is known in advance. The test then alternates taps on live
 * targets with direct calls to the click handlers, which show that a handler refuses a click that
 * comes too early or too late. Time moves only through the fixture's frame helpers, so each wait
 * stands for an animation that must end before the next step.
 */
#include "BonusSceneFixture.h"

#include "bonus/fruit/FruitBasket.h"
#include "bonus/fruit/FruitLayout.h"
#include "engine/nodes/Label.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::FruitBasket;
namespace layout = slots_kelvo::fruit_layout;

class FruitBasketTest : public BonusSceneFixture {
protected:
    // The bet, the multiplier and the draws have to be in place before createScene. The 13 draws
    // are one for the wheel, where 0 means 4 picks, and twelve for the baskets.
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({50}, 0);
        result->multiplier = 5;
        // Four picks; fruits 1, 2, 6 and 7 in the first four baskets, 9 elsewhere.
        draws = {0, 4, 10, 50, 60, 99, 99, 99, 99, 99, 99, 99, 99};
        game = enterGame<FruitBasket>(FruitBasket::createScene(machine("fruit"), result));
        ASSERT_NE(game, nullptr);
    }
    engine::Node* basket(int index) const { return game->getChildByTag(layout::BASKET + index); }
    std::string scoreText() const {
        return textOf(game->getChildByTag(layout::SCORE_LABEL));
    }
    // Waits out a pick's elf, light and reveal.
    void pickTakesItsTime() { frames(2.1f); }

    FruitBasket* game = nullptr;
};

TEST_F(FruitBasketTest, the_wheel_turns_to_the_drawn_picks_and_four_baskets_pay_155_x_bet_x_multiplier) {
    ASSERT_TRUE(loaded([&] { return game->getChildByTag(layout::INTRO) != nullptr; })) << "the intro waits for its files";
    game->onStartClicked();
    EXPECT_NE(game->getChildByTag(layout::INTRO), nullptr) << "the start button waits for the intro's 0.2 s";
    ASSERT_TRUE(tapTarget(game));
    EXPECT_EQ(game->getChildByTag(layout::INTRO), nullptr);
    EXPECT_EQ(game->lives, 4);

    // This draw chooses between the two segments that show 4 picks; 1 takes the second. It must
    // still be queued when the accepted tap comes, so the early click may not use it up.
    draws = {1};
    game->onSpinClicked();
    EXPECT_EQ(game->wheelDegrees, 0) << "the spin button waits for the wheel to come in";
    ASSERT_TRUE(tapTarget(game));
    EXPECT_FLOAT_EQ(game->wheelDegrees, 2115) << "4 picks on the second of their two segments";
    frames(3.1f);
    ASSERT_NE(game->getChildByTag(layout::WHEEL), nullptr);
    EXPECT_FLOAT_EQ(game->getChildByTag(layout::WHEEL)->getRotation(), 2115);

    ASSERT_TRUE(framesUntil([&] { return !game->touchTargets().empty(); }, 10)) << "the baskets never took a touch";
    EXPECT_EQ(game->touchTargets().size(), 12u);
    EXPECT_EQ(scoreText(), "0");
    tap(game->touchTargets().at(0));
    // Calling the handler directly bypasses the touch targets, so the refusal has to come from the
    // game's own state.
    game->onBasketClicked(basket(5));
    EXPECT_EQ(game->openedBaskets, std::vector<int>{0}) << "a second basket waits for the first's reveal";
    pickTakesItsTime();
    game->onBasketClicked(basket(0));
    EXPECT_EQ(game->openedBaskets, std::vector<int>{0}) << "an opened basket opens once";
    EXPECT_EQ(scoreText(), "70");
    for (int pick = 1; pick < 4; ++pick) {
        ASSERT_TRUE(tapTarget(game)) << "pick " << pick;
        pickTakesItsTime();
    }
    EXPECT_EQ(game->openedBaskets, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(scoreText(), "155");
    EXPECT_TRUE(game->picksOver);
    game->onBasketClicked(basket(6));
    EXPECT_EQ(game->openedBaskets.size(), 4u) << "the picks are used up";
    EXPECT_TRUE(reports().empty()) << "the other baskets are shown first";
    frames(1.1f);
    for (int life = 0; life < 4; ++life) {
        EXPECT_EQ(game->getChildByTag(layout::LIFE + life), nullptr) << "pick icon " << life;
    }
    EXPECT_NE(game->getChildByTag(layout::FRUIT + 11), nullptr) << "the unopened baskets show their fruit";
    frames(3.1f);
    ASSERT_EQ(reports().size(), 1u);
    // The baskets give 70 for the first and 155 for all four; times the bet of 50 and the
    // multiplier of 5 that is 38750 coins.
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 155 * 50 * 5);
    EXPECT_EQ(result->bonusWin, 38750);
    // The result panel waits for the server's answer, although the win is already stored in the
    // result.
    EXPECT_EQ(game->getChildByTag(layout::RESULT_PANEL), nullptr);
    answerPrize(200);
    auto* prize = dynamic_cast<engine::Label*>(game->getChildByTag(layout::PRIZE_LABEL));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getString(), "38750");
}

} // namespace
