#include "BonusSceneFixture.h"

#include "bonus/forest/FairyGame.h"
#include "engine/armature/Armature.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::FairyGame;

class FairyGameTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        // The glow, so that its armatures exist.
        writeArmature("magicforestfreegamehint");
        withBets({100}, 0);
        result->bonusCount = 4;
        result->multiplier = 5;
        game = enterGame<FairyGame>(FairyGame::createScene(machine("forest"), result));
        ASSERT_NE(game, nullptr);
        // Kinds drawn card by card as they are dealt: 0, 1, 0, 2, 0, then 7s.
        draws = {0, 9, 0, 20, 0, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        ASSERT_TRUE(tapTarget(game)) << "the start button reacts at once";
        ASSERT_TRUE(framesUntil([&] { return game->cardsLive; }, 2));
    }
    void touchCard(int card) { tap(game->cardPositions.at(static_cast<size_t>(card))); }
    bool glows(int card) const {
        engine::Node* hint = nullptr;
        game->visit([&](engine::Node* node, const engine::AffineTransform&) {
            if (dynamic_cast<engine::Armature*>(node) &&
                node->getPosition() == game->cardPositions.at(static_cast<size_t>(card))) {
                hint = node;
            }
        });
        return hint && hint->isVisible();
    }

    FairyGame* game = nullptr;
};

TEST_F(FairyGameTest, a_kind_turned_twice_glows_and_the_first_triple_pays_its_value) {
    EXPECT_EQ(game->cardKinds[3], 2);
    touchCard(0);
    touchCard(1);
    EXPECT_FALSE(game->cardOpened[1]) << "a card waits for the one turning";
    frames(0.95f);
    touchCard(0);
    EXPECT_EQ(game->kindPicks[0].size(), 1u) << "a card up takes no touch";
    EXPECT_TRUE(game->cardInputEnabled);
    for (int card : {1, 2}) {
        touchCard(card);
        frames(0.95f);
    }
    EXPECT_TRUE(glows(0) && glows(2)) << "a pair of kind 0 glows";
    EXPECT_FALSE(glows(1));
    touchCard(3);
    frames(0.95f);
    touchCard(4);
    frames(0.95f);
    EXPECT_TRUE(glows(4));
    EXPECT_EQ(game->tripleScore, 2500) << "kind 0 at a bonus count of 4";
    EXPECT_FALSE(game->cardInputEnabled);
    touchCard(5);
    EXPECT_FALSE(game->cardOpened[5]) << "the triple ends the turning";
    EXPECT_TRUE(reports().empty());
    frames(1.6f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 2500 * 100 * 5);
}

} // namespace
