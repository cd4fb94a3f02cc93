/*
 * Checks the card-pairs bonus against its clock: which touches count, how long cards stay up, and
 * what is paid when the pairs or the time run out. SetUp goes through the intro and deals a known
 * deck, so a test can pick a pair or a mismatch by card number. Time moves only with the frames a
 * test steps, which lets the checks sit just before and just after a deadline. Prizes are read
 * from the report sent to the server: pair values times bet 200 times multiplier 5.
 */
#include "BonusSceneFixture.h"

#include "bonus/vampire/BloodyCard.h"
#include "bonus/vampire/VampireLayout.h"
#include "engine/nodes/Label.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::BloodyCard;
namespace layout = slots_kelvo::vampire_layout;

class BloodyCardTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({200}, 0);
        result->multiplier = 5;
        game = enterGame<BloodyCard>(BloodyCard::createScene(machine("vampire"), result));
        ASSERT_NE(game, nullptr);
        // Cards 2k and 2k + 1 make the pair of kind k + 1; kind 10 is left out.
        game->deck = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
        ASSERT_TRUE(loaded([&] { return game->getChildByTag(layout::INTRO_MENU) != nullptr; })) << "no intro";
        game->onStartClicked();
        frames(1.0f);
        EXPECT_TRUE(game->touchTargets().empty()) << "start waits for the intro's 1.6 s fade";
        EXPECT_EQ(game->getChildByTag(layout::TABLE), nullptr) << "a start during the fade deals no cards";
        ASSERT_TRUE(tapTarget(game));
        game->onStartClicked();
        ASSERT_TRUE(framesUntil([&] { return game->cardsLive; }, 4));
        // getChildByTag gives one child at most and would hide a second table, so the children are
        // counted.
        int tables = 0;
        for (const engine::Node* child : game->getChildren()) tables += child->getTag() == layout::TABLE;
        EXPECT_EQ(tables, 1) << "a second start deals no second table";
    }
    // Touches the card's place whether or not the game takes a touch there, which the tests of
    // ignored touches rely on.
    void touchCard(int card) { tap(game->cardPositions.at(static_cast<size_t>(card))); }
    std::string labelText(int tag) const { return textOf(game->getChildByTag(tag)); }
    // Opens the pairs of kinds `first` + 1 .. `last`, each as soon as it may.
    void findPairs(int first, int last) {
        for (int pair = first; pair < last; ++pair) {
            touchCard(2 * pair);
            touchCard(2 * pair + 1);
            // Outlasts the 0.4 s the second card takes to turn; a touch made sooner would find two
            // cards open and be ignored.
            frames(0.45f);
        }
    }

    BloodyCard* game = nullptr;
};

TEST_F(BloodyCardTest, the_first_touch_starts_the_clock_and_turns_that_card) {
    EXPECT_FALSE(game->clockStarted);
    EXPECT_EQ(labelText(layout::SECONDS_LABEL), "25");
    touchCard(0);
    EXPECT_TRUE(game->clockStarted);
    EXPECT_EQ(game->firstOpenTag, BloodyCard::FIRST_BACK_TAG);
    // The touch ran one frame, leaving about 24.98 s, and the label shows whole seconds without
    // rounding up.
    EXPECT_EQ(labelText(layout::SECONDS_LABEL), "24");
}

TEST_F(BloodyCardTest, touches_on_an_open_card_beside_the_cards_or_while_two_are_open_do_nothing) {
    touchCard(0);
    touchCard(0);
    tap({10, 10});
    EXPECT_EQ(game->secondOpenTag, BloodyCard::NO_CARD);
    touchCard(2);
    touchCard(4);
    EXPECT_EQ(game->firstOpenTag, BloodyCard::FIRST_BACK_TAG);
    EXPECT_EQ(game->secondOpenTag, BloodyCard::FIRST_BACK_TAG + 2);
    // Turning takes 0.4 s and the mismatch then stays 0.8 s, so the cards close at about 1.2 s:
    // still up here at 1.1 s, closed after 0.2 s more.
    frames(0.4f + 0.7f);
    EXPECT_EQ(game->secondOpenTag, BloodyCard::FIRST_BACK_TAG + 2) << "two kinds stay up 0.8 s";
    frames(0.2f);
    EXPECT_EQ(game->firstOpenTag, BloodyCard::NO_CARD);
    EXPECT_EQ(game->secondOpenTag, BloodyCard::NO_CARD);
    EXPECT_TRUE(game->getChildByTag(BloodyCard::FIRST_BACK_TAG)->isVisible()) << "both turned back at once";
    EXPECT_TRUE(game->matchedTags.empty());
}

TEST_F(BloodyCardTest, a_pair_stays_up_and_its_value_flies_to_the_score) {
    touchCard(0);
    touchCard(1);
    frames(0.45f);
    EXPECT_EQ(game->matchedTags, (std::vector<int>{9, 10}));
    EXPECT_EQ(labelText(layout::SCORE_LABEL), "0") << "the value is still flying";
    frames(1.2f);
    EXPECT_EQ(labelText(layout::SCORE_LABEL), "0") << "the value lands 1.3 s after the pair";
    frames(0.2f);
    EXPECT_EQ(labelText(layout::SCORE_LABEL), "100");
    touchCard(1);
    EXPECT_EQ(game->firstOpenTag, BloodyCard::NO_CARD) << "a matched card takes no touch";
}

TEST_F(BloodyCardTest, all_nine_pairs_stop_the_clock_and_the_prize_is_reported_once_2_5_s_later) {
    findPairs(0, 9);
    const std::string stoppedAt = labelText(layout::SECONDS_LABEL);
    EXPECT_TRUE(game->inputLocked);
    // With what was left of the last wait in findPairs this is about 2.05 s after the ninth pair;
    // the 0.6 s below then passes the 2.5 s mark.
    frames(2.0f);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(labelText(layout::SECONDS_LABEL), stoppedAt);
    frames(0.6f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(game->totalScore, 395 - 5);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 390 * 200 * 5);
    frames(10);
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(BloodyCardTest, the_last_pair_finishing_after_the_clock_ran_out_still_counts_and_is_reported_once) {
    findPairs(0, 8);
    touchCard(16);
    // Less than 0.1 s is left when the last card is touched, but it needs 0.4 s to turn, so time
    // runs out before the pair is matched.
    ASSERT_TRUE(framesUntil([&] { return game->clock.timeLeft < 0.1f; }, 30));
    touchCard(17);
    ASSERT_TRUE(framesUntil([&] { return game->inputLocked; }, 1));
    EXPECT_LT(game->matchedTags.size(), 18u) << "the clock ran out while the last face turned";
    frames(10);
    EXPECT_EQ(game->matchedTags.size(), 18u);
    // Both the end of the clock and the ninth pair could end the game here; a report from each
    // would pay the prize twice.
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 390 * 200 * 5);
}

TEST_F(BloodyCardTest, at_time_up_every_unmatched_card_shows_its_face_darkened_and_the_pairs_found_are_paid) {
    findPairs(0, 1);
    ASSERT_TRUE(framesUntil([&] { return game->clock.timeLeft < 0.5f; }, 30));
    // Leaves a single card open without its partner; the loop below covers it too, since an open
    // card counts as unmatched.
    touchCard(4);
    ASSERT_TRUE(framesUntil([&] { return game->inputLocked; }, 1));
    EXPECT_NE(game->getChildByTag(layout::TIMEUP), nullptr);
    frames(1.9f);
    for (int card = 2; card < 18; ++card) {
        engine::Node* face = game->getChildByTag(BloodyCard::FIRST_FACE_TAG + card);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->isVisible()) << card;
        EXPECT_EQ(face->getColor().r, 80) << card;
    }
    EXPECT_EQ(game->getChildByTag(BloodyCard::FIRST_FACE_TAG)->getColor().r, 255) << "a matched card stays bright";
    EXPECT_TRUE(reports().empty());
    frames(4.6f);
    ASSERT_EQ(reports().size(), 1u);
    // Only the pair of kind 1 was found, worth 100, so the prize is 100 x 200 x 5 = 100000.
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 100 * 200 * 5);
}

} // namespace
