/*
 * Plays the candy game through its scene: it enters with four bonus symbols, taps pots round by
 * round and reads the score, the monster's position and the reported coins. Each test overwrites
 * the drawn rounds after the start button, so the candy behind each pot is known. A pick must be
 * waited out before the next one, because the pots take no tap while the monster walks.
 */
#include "BonusSceneFixture.h"

#include "bonus/candy/CandyMonster.h"
#include "bonus/candy/CandyRules.h"
#include "engine/armature/Armature.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::CandyMonster;
using slots_kelvo::CandyRules;

class CandyMonsterTest : public BonusSceneFixture {
protected:
    // Four symbols give the tier factor 5, which is already part of totalScore. The report
    // multiplies that score by the bet of 200 and the multiplier 5, so a score of 600 is sent as
    // 600,000. A failed ASSERT here keeps the test body from running on a null game.
    void SetUp() override {
        BonusSceneFixture::SetUp();
        writeArmature("gamemonster");
        withBets({200}, 0);
        result->bonusCount = 4;
        result->multiplier = 5;
        game = enterGame<CandyMonster>(CandyMonster::createScene(machine("candy"), result));
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(tapTarget(game)) << "no start button";
    }
    // Opens pot `pot` of the round once the pots take a tap, and waits out the pick.
    void pick(int pot) {
        ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 4; }, 10)) << "the round never opened";
        tap(game->touchTargets().at(static_cast<size_t>(pot)));
        frames(3.1f);
    }
    // The monster has no tag to look up, so it is recognised as the armature child at z-order 2.
    engine::Node* monster() const {
        engine::Node* found = nullptr;
        for (engine::Node* child : game->getChildren()) {
            if (dynamic_cast<engine::Armature*>(child) && child->getLocalZOrder() == 2) found = child;
        }
        return found;
    }

    CandyMonster* game = nullptr;
};

TEST_F(CandyMonsterTest, an_enough_entry_ends_the_game_with_the_candies_before_it) {
    game->rounds = {{0, 1, 2, 3}, {4, 5, 6, 7}, {9, 8, 8, 8}, {9, 9, 0, 0}, {9, 9, 9, 1}};
    pick(0);
    EXPECT_EQ(game->totalScore, 100 * 5);
    EXPECT_FALSE(game->potsLive) << "the monster walks on before the next round";
    pick(1);
    EXPECT_EQ(game->totalScore, 100 * 5 + 20 * 5);
    pick(0);
    EXPECT_TRUE(game->gameOver);
    EXPECT_EQ(game->totalScore, 600) << "the enough entry adds nothing";
    frames(2.1f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 600 * 200 * 5);
}

TEST_F(CandyMonsterTest, a_second_tap_during_a_pick_does_nothing) {
    game->rounds = {{0, 1, 2, 3}, {4, 5, 6, 7}, {9, 8, 8, 8}, {9, 9, 0, 0}, {9, 9, 9, 1}};
    ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 4; }, 10));
    const std::vector<engine::Vec2> pots = game->touchTargets();
    tap(pots.at(2));
    tap(pots.at(0));
    // Calls the handler directly as well, so the guard has to hold there and not just in the touch
    // targets.
    game->onSugarClicked(1);
    frames(3.1f);
    EXPECT_EQ(game->totalScore, 35 * 5) << "only the pot tapped first opens";
    EXPECT_EQ(game->walkStep, 1);
}

TEST_F(CandyMonsterTest, after_the_fifth_candy_the_monster_walks_a_sixth_time_and_cheers) {
    game->rounds = {{8, 8, 8, 8}, {8, 8, 8, 8}, {8, 8, 8, 9}, {8, 8, 9, 9}, {8, 9, 9, 9}};
    engine::Node* walker = monster();
    ASSERT_NE(walker, nullptr);
    const engine::Vec2 start = walker->getPosition();
    for (int round = 0; round < 5; ++round) pick(0);
    frames(2.1f);
    engine::Vec2 walked = start;
    // Walks 0 to 5 are six steps: one after each of the five candies and the closing one.
    for (int walk = 0; walk <= 5; ++walk) walked = walked + CandyRules::walk(walk, false);
    EXPECT_NEAR(walker->getPosition().x, walked.x, 0.5f);
    EXPECT_NEAR(walker->getPosition().y, walked.y, 0.5f);
    EXPECT_FALSE(game->gameOver);
    frames(2.1f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 5 * 5 * 5 * 200 * 5);
}

} // namespace
