/*
 * Plays the gold digging game on a headless engine, by taps, up to the reported prize and the
 * collect button. Each round takes its draws from one queue in a fixed order, so a test queues a
 * round before the game begins it and knows what each hole holds. The digs run down a counter that
 * the bread raises once, and the report goes out when it reaches zero. The last test swaps in a
 * larger picture to check which of two overlapping buttons gets a touch.
 */
#include "BonusSceneFixture.h"

#include "bonus/grich/GoldLayout.h"
#include "bonus/grich/GoldenMiner.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::GoldenMiner;
namespace gold_layout = slots_kelvo::gold_layout;

class GoldenMinerTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({1000}, 0);
        result->bonusCount = 5;
        result->multiplier = 5;
        game = enterGame<GoldenMiner>(GoldenMiner::createScene(machine("grich"), result));
        ASSERT_NE(game, nullptr);
    }
    // The frame cache is a singleton that outlives the test, so a large share box left in it would
    // change the layout of later games.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(kShareBox);
        BonusSceneFixture::TearDown();
    }
    // A round's draws: five golds, the bread's hole when it is still hidden, five places.
    void nextRound(std::initializer_list<int> golds, int breadHole) {
        draws.insert(draws.end(), golds);
        if (breadHole >= 0) draws.push_back(breadHole);
        draws.insert(draws.end(), {0, 0, 0, 0, 0});
    }
    // Digs hole `hole` once the round takes a tap, and waits out the round.
    void dig(int hole) {
        ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 5; }, 10)) << "no round to dig";
        tap(game->touchTargets().at(static_cast<size_t>(hole)));
        frames(5.1f);
    }

    // The share box's picture at `size` instead of the placeholder's.
    static void shareBoxOf(const engine::Size& size) {
        engine::Texture2D* sheet = engine::Texture2D::create("share-box.png", size);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, size)), kShareBox);
    }

    static constexpr const char* kShareBox = "bg_gm_share.png";
    GoldenMiner* game = nullptr;
};

TEST_F(GoldenMinerTest, the_bread_gives_three_more_digs_once_and_the_gold_dug_is_the_prize) {
    nextRound({0, 15, 30, 45, 55}, 2);
    // These direct calls come before the button is ready, so the handler has to ignore them and
    // leave the queued round untouched.
    game->onStartClicked();
    frames(2.0f);
    game->onStartClicked();
    EXPECT_TRUE(game->contents.empty()) << "start waits for the cart's button to shrink";
    ASSERT_TRUE(tapTarget(game));
    EXPECT_EQ(game->contents, (std::vector<int>{0, 1, -1, 3, 4}));
    EXPECT_EQ(game->holeScores[0], 50) << "the tier of a bonus count of 5";

    ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 5; }, 1));
    // The positions are kept because the second tap must land on a hole after the first has
    // already been accepted.
    const std::vector<engine::Vec2> holes = game->touchTargets();
    tap(holes.at(2));
    tap(holes.at(0));
    EXPECT_EQ(game->digsLeft, 6) << "the bread: one dig used, three given";
    EXPECT_TRUE(game->breadFound);
    EXPECT_EQ(game->totalScore, 0) << "the second hole waited for the round's end";
    // Queued before the wait below, during which the next round begins. A draw of 90 is gold 9,
    // worth 1000 at this tier, so the choice of hole does not matter.
    for (int round = 0; round < 6; ++round) nextRound({90, 90, 90, 90, 90}, -1);
    frames(5.1f);
    for (int round = 0; round < 6; ++round) {
        EXPECT_EQ(std::count(game->contents.begin(), game->contents.end(), -1), 0) << "no bread once dug";
        dig(round % 5);
    }
    EXPECT_EQ(game->digsLeft, 0);
    EXPECT_EQ(game->totalScore, 6 * 1000);
    ASSERT_EQ(reports().size(), 1u);
    // Six golds of 1000, times the bet of 1000, times the multiplier of 5.
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 6 * 1000 * 1000 * 5);
}

TEST_F(GoldenMinerTest, without_the_bread_the_game_has_four_digs) {
    // The bread lies in hole 4 each time while hole 0 is dug, so the counter is not raised and
    // four golds of 50 are scored.
    for (int round = 0; round < 4; ++round) nextRound({0, 0, 0, 0, 0}, 4);
    ASSERT_TRUE(tapTarget(game, 0, 5));
    for (int round = 0; round < 4; ++round) dig(0);
    EXPECT_FALSE(game->breadFound);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(game->totalScore, 4 * 50);
}

TEST_F(GoldenMinerTest, collect_takes_the_tap_where_a_large_share_box_lies_under_the_button) {
    // The picture has to be in the cache before the result panel is built from it.
    shareBoxOf(engine::Size(960, 600));
    for (int round = 0; round < 4; ++round) nextRound({0, 0, 0, 0, 0}, 4);
    ASSERT_TRUE(tapTarget(game, 0, 5));
    for (int round = 0; round < 4; ++round) dig(0);
    ASSERT_EQ(reports().size(), 1u);
    answerPrize(200);
    ASSERT_TRUE(game->isResultShown());

    openSocialSession();
    ASSERT_TRUE(framesUntil([&] { return !game->touchTargets().empty(); }, 5)) << "no collect button to touch";
    const engine::Vec2 collect = game->touchTargets().front();
    // The share box's centre, beside the button's on the placeholder panel.
    const float half = engine::PLACEHOLDER_ART_SIDE / 2;
    const engine::Vec2 share =
        collect + gold_layout::SHARE_AT - engine::Vec2(half, gold_layout::COLLECT_ABOVE + half);
    tap(share);
    EXPECT_TRUE(game->isShareChecked()) << "the box still takes the taps beside the button";
    // The second tap unticks the box, so the collect below is tried without a share. Had the box
    // taken that last tap, it would be ticked and no end message would come.
    tap(share);
    ASSERT_FALSE(game->isShareChecked());
    tap(collect);
    frames(0.1f);
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_BONUS_END " + std::to_string(200 * 1000 * 5)}));
}

} // namespace
