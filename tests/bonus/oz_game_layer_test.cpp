/*
 * Plays the witch card bonus as a layer over a play scene, from the start button to the message
 * that ends it. A pick turns one card of the open row and draws that row's values; coins open the
 * next row, while the witch or the fourth row ends the climb and reports the prize. The answer
 * then decides between a result picture with a back button and the shared notice. The fixture
 * replaces the row draw with a fixed table and records the arguments, so the tests know both the
 * cards and when they were drawn.
 */
#include "BonusSceneFixture.h"

#include "bonus/oz/OzGameLayer.h"
#include "bonus/oz/OzLayout.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "play/PlayScreenState.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using slots_kelvo::OzGameLayer;
namespace layout = slots_kelvo::oz_layout;

// The witch cards over the stand-in play scene; each row's values come
// from `rows` (row number to its six values).
class OzGameLayerTest : public BonusSceneFixture {
protected:
    void SetUp() override {
        BonusSceneFixture::SetUp();
        withBets({100}, 0);
        // The theme is static state shared by all tests, so it is set before the layer is created
        // and put back to null in TearDown.
        slots_kelvo::PlayScreenState::theme = machine("oz");
        result->bonusWin = 20;
        result->multiplier = 1;
        game = OzGameLayer::create(result, engine::Color4B(0, 0, 0, 128), 1920, 1080);
        ASSERT_NE(game, nullptr);
        game->rowDraw = [this](int base, int row, int column) {
            // Packs the three arguments into one number: base 20, row 1, column 0 gives 2010. Row
            // and column are single digits, so they can't run into each other.
            rowsDrawn.push_back(base * 100 + row * 10 + column);
            return rows.at(row);
        };
        scene->addChild(game, layout::LAYER_Z);
        stepFrame();
        // Drops anything recorded while the layer was being added, so the tests see only draws
        // made from the start button on.
        rowsDrawn.clear();
        ASSERT_TRUE(tapTarget(game)) << "no start button";
    }
    void TearDown() override {
        slots_kelvo::PlayScreenState::theme = nullptr;
        BonusSceneFixture::TearDown();
    }
    // Picks the card at `column` of the row that may be picked, and waits for the next row or the report.
    void pick(int column) {
        // Five targets mean that the five cards of one row are open. The column is then used as an
        // index into them, so they must be listed from column 0 to 4.
        ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 5; }, 5)) << "the row is not open";
        tap(game->touchTargets().at(static_cast<size_t>(column)));
        ASSERT_TRUE(game->isTurning());
        // The turn ends in one of two ways: the next row opens, or the game is over and its prize
        // has been reported.
        ASSERT_TRUE(framesUntil([&] { return !game->touchTargets().empty() || game->isPrizeReported(); }, 5));
    }
    std::string resultPicture() const {
        // The cast gives null both when the child is missing and when it is no sprite, and both
        // read as "(none)".
        auto* picture = dynamic_cast<engine::Sprite*>(game->getChildByTag(layout::BACKGROUND));
        return picture ? picture->getPictureName() : "(none)";
    }
    std::vector<std::string> resultTexts() const {
        std::vector<std::string> texts;
        // Keeps the order of the children, so comparisons check the order of the labels too. The
        // result picture must already be up.
        for (engine::Node* child : game->getChildByTag(layout::BACKGROUND)->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }

    OzGameLayer* game = nullptr;
    // In a row, 0 is the witch, -1 the line card and the rest are coins; the sixth value is the
    // sum of the coins. Row 0 has 300 + 100 + 200 + 500 = 1100.
    std::map<int, std::vector<long long>> rows{
        {0, {300, -1, 100, 200, 500, 1100}},
        {1, {0, 400, -1, 1000, 600, 2000}},
        {2, {0, 0, -1, 1600, 600, 2200}},
        {3, {0, 0, 0, 3000, 1000, 4000}},
    };
    std::vector<int> rowsDrawn;
};

TEST_F(OzGameLayerTest, a_line_card_then_the_witch_reports_the_first_row_only_and_shows_the_over_picture) {
    pick(1);
    EXPECT_EQ(game->climb().totalScore, 1100) << "the line card is worth the row's coins";
    pick(0);
    // Column 1 of row 0 and column 0 of row 1, both with the bonus value 20 as base.
    EXPECT_EQ(rowsDrawn, (std::vector<int>{2001, 2010})) << "each row drawn once, on the bonus value, at the pick";
    ASSERT_TRUE(game->isPrizeReported());
    ASSERT_EQ(reports().size(), 1u);
    // The witch adds nothing and takes nothing away: 1100 x bet 100 x multiplier 1 = 110000.
    EXPECT_EQ(sentValue(reports()[0], "coinChange"), 110000);
    EXPECT_EQ(sentText(reports()[0], "theme"), "oz");
    answerPrize(200);
    EXPECT_EQ(resultPicture(), "oz_game_over_bg.jpg");
    EXPECT_EQ(resultTexts(), (std::vector<std::string>{"110,000", "1100", "100", "1", "110000"}));
}

TEST_F(OzGameLayerTest, four_rows_without_the_witch_pass_and_the_end_removes_the_layer_after_posting) {
    // These columns hold 300, 1000, 1600 and 1000, which makes 3900, or 390000 at a bet of 100.
    for (int column : {0, 3, 3, 4}) pick(column);
    const long long total = 300 + 1000 + 1600 + 1000;
    EXPECT_TRUE(game->passed());
    EXPECT_EQ(sentValue(reports().at(0), "coinChange"), total * 100);
    answerPrize(200);
    EXPECT_EQ(resultPicture(), "oz_game_pass_bg.jpg");
    // The back button takes the layer out of its parent, which may drop the last reference; this
    // one keeps it alive for the checks below until release.
    game->retain();
    ASSERT_TRUE(tapTarget(game)) << "no back button";
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_END " + std::to_string(total * 100)});
    EXPECT_EQ(game->getParent(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "no scene is popped";
    game->release();
}

TEST_F(OzGameLayerTest, no_button_of_the_game_clicks_from_the_start_to_the_back_button) {
    for (int column : {0, 3, 3, 4}) pick(column);
    answerPrize(200);
    ASSERT_TRUE(tapTarget(game)) << "no back button";
    const auto* audio = static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
    const std::deque<std::string>& calls = audio->getCalls();
    // Counts the recorded audio calls that contain the file name, whatever else the call's text
    // holds.
    auto played = [&calls](const char* effect) {
        return std::count_if(calls.begin(), calls.end(),
                             [effect](const std::string& call) { return call.find(effect) != std::string::npos; });
    };
    EXPECT_EQ(played("oz_game_flip.mp3"), 4) << "one turn a row";
    EXPECT_EQ(played("press_button.mp3"), 0);
}

TEST_F(OzGameLayerTest, touches_on_a_higher_row_or_during_a_turn_do_nothing_and_nothing_beneath_is_reached) {
    ASSERT_TRUE(framesUntil([&] { return game->touchTargets().size() == 5; }, 5));
    // Card tags run on row by row, five to a row, so this is column 2 of row 1 while row 0 is
    // open. The callback is called directly because only the open row offers touch targets.
    game->btnCallback(layout::FIRST_CARD + 5 + 2);
    EXPECT_FALSE(game->isTurning());
    EXPECT_TRUE(rowsDrawn.empty());
    game->btnCallback(layout::FIRST_CARD + 2);
    game->btnCallback(layout::FIRST_CARD + 3);
    EXPECT_EQ(rowsDrawn, std::vector<int>{2002}) << "a second card while one turns is ignored";
    EXPECT_TRUE(game->touchTargets().empty());
}

TEST_F(OzGameLayerTest, a_refused_prize_takes_the_shared_way_out_and_the_layer_goes) {
    pick(4);
    pick(0);
    game->retain();
    // The layer leaves the scene as soon as the refusal arrives, before the notice is closed; the
    // end message comes only after closing.
    answerPrize(500);
    EXPECT_EQ(game->getParent(), nullptr);
    closeNotice();
    EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_UNCONFIRMED 0"});
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    game->release();
}

} // namespace
