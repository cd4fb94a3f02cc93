/*
 * Plays the fairy card game by touches with fixed cards. The start button deals the cards, each
 * touch turns one, and the third card of a kind ends the turning and sends the prize to the
 * server. The win is shown only after the reply. The tests read the game's own fields for its
 * state and walk the drawn nodes for what the player would see.
 */
#include "BonusSceneFixture.h"

#include "bonus/forest/FairyGame.h"
#include "engine/armature/Armature.h"
#include "engine/nodes/Label.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::FairyGame;

class FairyGameTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        // The glow, so that its armatures exist.
        writeArmature("magicforestfreegamehint");
        // A bet of 100 and a multiplier of 5 turn the value 2500 into a prize of 1250000 in both
        // tests.
        withBets({100}, 0);
        result->bonusCount = 4;
        result->multiplier = 5;
        game = enterGame<FairyGame>(FairyGame::createScene(machine("forest"), result));
        ASSERT_NE(game, nullptr);
        // Kinds drawn card by card as they are dealt: 0, 1, 0, 2, 0, then 7s.
        draws = {0, 9, 0, 20, 0, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        ASSERT_TRUE(tapTarget(game)) << "the start button reacts at once";
        // Touches on cards count only once they are live, so the tests start from there.
        ASSERT_TRUE(framesUntil([&] { return game->cardsLive; }, 2));
    }
    void touchCard(int card) { tap(game->cardPositions.at(static_cast<size_t>(card))); }
    // The hint has no tag, so it is found as the armature standing exactly at the card's position.
    // If none is drawn there, the card does not glow.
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
    // Labels showing `text` on the screen now (hidden ones are not drawn).
    int shown(const std::string& text) const {
        int count = 0;
        game->visit([&](engine::Node* node, const engine::AffineTransform&) {
            auto* label = dynamic_cast<engine::Label*>(node);
            // The condition adds 1 for a match and 0 otherwise, also for nodes that are not
            // labels.
            count += label && label->getString() == text;
        });
        return count;
    }

    FairyGame* game = nullptr;
};

TEST_F(FairyGameTest, a_kind_turned_twice_glows_and_the_first_triple_pays_its_value) {
    EXPECT_EQ(game->cardKinds[3], 2);
    touchCard(0);
    touchCard(1);
    EXPECT_FALSE(game->cardOpened[1]) << "a card waits for the one turning";
    // Long enough for one card to finish turning, so that the next touch is judged by the card's
    // own state.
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
    // A card of another kind comes between the pair and the third, since the three need not be
    // turned in a row.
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
    // Value times bet times multiplier: 2500 x 100 x 5 = 1250000.
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 2500 * 100 * 5);
}

TEST_F(FairyGameTest, a_face_shows_its_kind_s_tier_value_and_the_result_the_prize_once_the_server_took_it) {
    touchCard(0);
    frames(0.6f);
    EXPECT_EQ(shown("2500"), 0) << "the value shows 0.7 s after the touch";
    frames(0.35f);
    EXPECT_EQ(shown("2500"), 1) << "kind 0 at a bonus count of 4";
    // With card 0 these are the three cards of kind 0.
    for (int card : {2, 4}) {
        touchCard(card);
        frames(0.95f);
    }
    EXPECT_EQ(shown("2500"), 4) << "three faces and the score";
    frames(1.6f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(shown("1250000"), 0) << "the win waits for the server";
    answerPrize(200);
    EXPECT_EQ(shown("2500"), 0) << "the cards and the score are gone";
    EXPECT_EQ(shown("1250000"), 1);
}

} // namespace
