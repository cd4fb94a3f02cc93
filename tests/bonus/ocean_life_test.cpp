/*
 * Plays the ocean bonus through its scene, from the intro to the message that ends it. The fixture
 * sets up the sheet, the bet, the bonus result and the scripted draws, then enters the scene; the
 * tests tap bubbles and step frames by hand. A full game runs intro, field, four picks, a report
 * of the prize, the answer to it, and then either the result panel or the notice. Time matters
 * throughout, because taps are refused while the intro slides, a bubble pulses or the result
 * slides in.
 */
#include "BonusSceneFixture.h"

#include "bonus/BonusNodes.h"
#include "bonus/ocean/OceanLayout.h"
#include "bonus/ocean/OceanLife.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::OceanLife;
namespace layout = slots_kelvo::ocean_layout;

// The game on its sheet: the fish and the bubble are frames of the texture
// "ocean_game_mainres.png"; a loose picture of a fish under the frame's
// name sits in the texture cache too, as one loaded by name would.
class OceanLifeTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
        sheet = engine::Texture2D::create("ocean_game_mainres.png", engine::Size(1024, 1024));
        textures->addTexture("ocean_game_mainres.png", sheet);
        // The loose picture is 90 x 90 while the frame is 120 x 80, so a fish built from the wrong
        // source shows both in its texture and in the spacing of the places.
        textures->addTexture("ocean_game_fish3.png", engine::Texture2D::create("ocean_game_fish3.png", engine::Size(90, 90)));
        engine::SpriteFrameCache::NamedFrames frames;
        for (int fish = 0; fish < 15; ++fish) {
            frames.emplace_back("ocean_game_fish" + std::to_string(fish) + ".png",
                                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 120, 80)));
        }
        for (const char* frame : {"ocean_game_bubble.png", "ocean_game_drops.png"}) {
            frames.emplace_back(frame, engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 130, 130)));
        }
        // The frames are registered under the plist's name because TearDown removes them by that
        // same name.
        engine::SpriteFrameCache::getInstance()->addSpriteFrames("ocean_game_mainres.plist", frames);
        withBets({10}, 0);
        // Four hits give four lives and the value table with base 25.
        result->bonusCount = 4;
        result->multiplier = 1;
        // Every swap of the shuffles exchanges place 0 with itself: bubble i holds 25 x i.
        draws = std::deque<int>(120, 0);
        // The textures, frames, bet, result and draws are all in place before the scene is
        // created, so creation and entry can use them.
        game = enterGame<OceanLife>(OceanLife::createScene(machine("ocean"), result));
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        // The frame cache is a singleton that outlives the test, so frames left in it would be
        // found by the next one.
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("ocean_game_mainres.plist");
        BonusSceneFixture::TearDown();
    }
    std::string text(int tag) const { return textOf(game->getChildByTag(tag)); }
    engine::Node* bubble(int i) const { return game->field()->getChildByTag(layout::BUBBLE + i); }
    void tapBubble(int i) { tap(slots_kelvo::worldCentreOf(*bubble(i))); }
    // Start leads to the field, but the bubbles take touches a little later; a test that tapped at
    // once would lose its first pick, so this waits for all 15 targets.
    void toTheField() {
        ASSERT_TRUE(tapTarget(game)) << "the start button";
        ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 15; }, 2)) << "the bubbles were never armed";
    }

    engine::Texture2D* sheet = nullptr;
    OceanLife* game = nullptr;
};

TEST_F(OceanLifeTest, the_start_button_takes_a_touch_only_once_the_intro_has_slid_in) {
    engine::Node* button = game->getChildByTag(layout::BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(game->touchTargets().empty());
    // After 0.1 s the button is on screen but is not yet a touch target, so the tap at its centre
    // must leave the intro standing.
    frames(0.1f);
    tap(slots_kelvo::worldCentreOf(*button));
    EXPECT_NE(game->getChildByTag(layout::INTRO), nullptr) << "a tap before the slide ends reaches nothing";
    ASSERT_TRUE(tapTarget(game, 0, 1));
    EXPECT_EQ(game->getChildByTag(layout::INTRO), nullptr);
    EXPECT_EQ(game->lives, 4);
}

TEST_F(OceanLifeTest, fish_and_bubbles_are_frames_of_the_sheet_in_its_one_batch) {
    toTheField();
    engine::SpriteBatchNode* field = game->field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getTexture(), sheet);
    for (int i = 0; i < 15; ++i) {
        auto* fish = dynamic_cast<engine::Sprite*>(field->getChildByTag(layout::FISH + i));
        ASSERT_NE(fish, nullptr) << "fish " << i;
        EXPECT_EQ(fish->getTexture(), sheet) << "fish " << i;
        ASSERT_NE(bubble(i), nullptr) << "bubble " << i;
        EXPECT_EQ(bubble(i)->getPosition(), fish->getPosition()) << i;
    }
    // Each place is laid out by the size of its fish: 120 x 80 here, with gaps of 50 and 40.
    EXPECT_FLOAT_EQ(bubble(1)->getPosition().x - bubble(0)->getPosition().x, 170);
    // Bubbles 0 and 5 share a column one row apart: 80 + 40 = 120. The loose 90 x 90 picture would
    // give 130 here and 140 across.
    EXPECT_FLOAT_EQ(bubble(0)->getPosition().y - bubble(5)->getPosition().y, 120);
}

TEST_F(OceanLifeTest, four_picks_with_the_doubling_bubble_pay_675_x_2_x_bet) {
    toTheField();
    EXPECT_EQ(text(layout::LIVES_LABEL), "*4");
    EXPECT_EQ(text(layout::SCORE_LABEL), "0");
    // The picks put the doubling bubble second, so the score label must keep its *2 while later
    // values still add to the number before it: 350, 350*2, 650*2, 675*2.
    const struct {
        int bubble;
        const char* value;
        const char* score;
    } picks[] = {{14, "350", "350"}, {0, "*2", "350*2"}, {12, "300", "650*2"}, {1, "25", "675*2"}};
    int k = 0;
    for (const auto& pick : picks) {
        ++k;
        SCOPED_TRACE(pick.bubble);
        tapBubble(pick.bubble);
        EXPECT_EQ(text(layout::VALUE_LABEL + k), pick.value);
        EXPECT_EQ(text(layout::SCORE_LABEL), pick.score);
        EXPECT_EQ(text(layout::LIVES_LABEL), "*" + std::to_string(4 - k));
        // After the first pick this taps 13, which is still whole, so only the running pulse can
        // be what refuses it.
        tapBubble(pick.bubble == 14 ? 13 : 14);
        EXPECT_EQ(game->pickedBubbles.size(), static_cast<size_t>(k)) << "a tap during the pulse does nothing";
        frames(0.35f);
        // The pulse is over after 0.35 s, so now the bubble's own burst state has to refuse the
        // second tap.
        tapBubble(pick.bubble);
        EXPECT_EQ(game->pickedBubbles.size(), static_cast<size_t>(k)) << "a burst bubble bursts once";
    }
    EXPECT_EQ(game->lives, 0);
    EXPECT_TRUE(game->touchTargets().empty());
    // Bubble 5 was never picked; it stays out of the list because no lives are left.
    tapBubble(5);
    EXPECT_EQ(game->pickedBubbles, (std::vector<int>{14, 0, 12, 1}));
    EXPECT_TRUE(reports().empty()) << "the last pick's counter is shown 1.8 s";
    // The loop already ran 0.35 s after the last pick, and 1.5 s more makes 1.85 s, just past the
    // 1.8 s wait.
    frames(1.5f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), 13500);
    EXPECT_EQ(sentText(reports().front(), "theme"), "ocean");
    EXPECT_EQ(result->bonusWin, 13500);

    answerPrize(200);
    EXPECT_EQ(game->field(), nullptr);
    // The panel lists the factors in order and then their product: 675 x 2 x 10 x 1 = 13500.
    const char* numbers[] = {"675", "2", "10", "1", "13500"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(text(layout::RESULT_SCORE + i), numbers[i]) << i;
    }
    EXPECT_TRUE(game->touchTargets().empty()) << "collect waits for the result's slide";
    frames(0.4f);
    EXPECT_EQ(text(layout::PRIZE_LABEL), "13500");
    ASSERT_TRUE(tapTarget(game, 0, 1));
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_END 13500"});
    // Collecting posts the end message but sends no second report, so the prize is reported once.
    EXPECT_EQ(reports().size(), 1u);
}

// Picks bubbles 1 to 4 and so leaves out the doubling bubble: the report asks for 250 x 10 = 2500.
// When it is refused, the field stays in place behind the notice, and closing the notice ends the
// game with 0.
TEST_F(OceanLifeTest, a_refused_report_leaves_the_field_by_the_way_out_with_nothing_credited) {
    toTheField();
    for (int i = 0; i < 4; ++i) {
        tapBubble(i + 1);
        frames(0.35f);
    }
    frames(1.5f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(sentValue(reports().front(), "coinChange"), (25 + 50 + 75 + 100) * 10);
    answerPrize(500);
    EXPECT_NE(game->field(), nullptr) << "no result panel";
    closeNotice();
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_UNCONFIRMED 0"});
}

} // namespace
