/*
 * Checks the arithmetic that places the control bar's toolbar, then the bar that is built with it.
 * The first test calls placeToolbar directly with widths of its own. The fixture tests let enter()
 * build a SlotsButtonLayer and find its pieces by child tag or through the layer's own pointers.
 * Part of the result lands in the static PlayScreenState, so it is read after enter() and before
 * another bar replaces it. Expected coordinates are written out as numbers, so a changed gap rule
 * or picture size means working them out again.
 */
#include "ControlBarFixture.h"

#include "engine/menu/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "play/ControlBarLayout.h"
#include "play/LongpressMenu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;
namespace layout = slots_kelvo::ControlBarLayout;

// One call of placeToolbar with the scale and gap it must return. A gap may be negative: in the
// last row 1600 of pieces on a width of 1440 gives -160 / 5 = -32.
struct ToolbarCase {
    const char* name;
    float width;
    layout::ToolbarWidths widths;
    float scale;
    float gap;
};

// The gaps between the pieces, right to left: max bet | win | total bet | bet | lines | the screen's left edge.
std::vector<float> gapsOf(const layout::ToolbarPlacement& p, const layout::ToolbarWidths& w, float left) {
    const float s = p.scale;
    // Each x is a right edge, so a gap is that edge less the piece's scaled width less the next
    // edge. The four panel widths are cut to whole numbers before scaling, as placeToolbar must do
    // too: a win panel of 400.9 counts as 400, and without the cut this gap would come out 0.9 too
    // small.
    return {p.maxBetX - s * w.maxBet - p.winX, p.winX - s * std::trunc(w.win) - p.totalBetX,
            p.totalBetX - s * std::trunc(w.totalBet) - p.betX, p.betX - s * std::trunc(w.bet) - p.linesX,
            p.linesX - s * std::trunc(w.lines) - left};
}

TEST(ControlBarLayoutTest, the_free_width_is_cut_into_five_equal_gaps_and_a_narrow_screen_scales_the_toolbar) {
    // The first number is the toolbar picture. The six pieces after it add up to 1600, so a width
    // of 1920 leaves 320, or 64 for each gap.
    const layout::ToolbarWidths pieces{1920, 300, 200, 400, 300, 200, 200};
    // The unscaled gap decides the scale. A width of 1626 leaves 26 / 5 = 5.2 and stays at 1. A
    // width of 1625 leaves exactly 5 and shrinks to 1625 / 1920, about 0.846; the pieces then take
    // about 1354 and each gap grows to about 54.2.
    const ToolbarCase cases[] = {
        {"a wide screen keeps scale 1", 1920, pieces, 1, 64},
        {"gaps just above 5 keep scale 1", 1626, pieces, 1, 5.2f},
        {"gaps of exactly 5 scale", 1625, pieces, 1625.0f / 1920, (1625 - 1625.0f / 1920 * 1600) / 5},
        {"a narrow screen scales by its width over the toolbar's", 1440, pieces, 0.75f, 48},
        {"panel widths count as whole numbers", 1920, {1920, 300, 200, 400.9f, 300.5f, 200.2f, 200.7f}, 1, 64},
        {"without a toolbar picture nothing scales", 1440, {0, 300, 200, 400, 300, 200, 200}, 1, -32},
    };
    for (const ToolbarCase& c : cases) {
        // A left edge other than 0 tells the right edge apart from the width: at 1920 wide, spin
        // must stand at 2020.
        const float left = 100;
        const layout::ToolbarPlacement placed = layout::placeToolbar(c.width, left + c.width, c.widths);
        EXPECT_FLOAT_EQ(placed.scale, c.scale) << c.name;
        EXPECT_NEAR(placed.gap, c.gap, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(placed.spinX, left + c.width) << c.name << ": spin stands at the right edge";
        EXPECT_FLOAT_EQ(placed.maxBetX, placed.spinX - placed.scale * c.widths.spin)
            << c.name << ": spin and max bet touch";
        // The gaps come from subtracting coordinates near 2000, where neighbouring floats lie
        // about 0.0001 apart, hence the tolerance in place of an exact match.
        for (float gap : gapsOf(placed, c.widths, left)) {
            EXPECT_NEAR(gap, placed.gap, 1e-3) << c.name;
        }
    }
}

class ControlBarInitTest : public ControlBarFixture {
protected:
    // Reads the fixture's current bar, so enter() has to come first.
    engine::Node* child(int tag) { return bar->getChildByTag(tag); }
    // A missing node gives (-1, -1), a place no test here expects, so the check fails with a
    // message and nothing dereferences null.
    static Vec2 at(engine::Node* node) { return node ? node->getPosition() : Vec2(-1, -1); }
};

struct ScreenCase {
    const char* name;
    float width;
    float scale;
    // x of spin, max bet, win, total bet, bet and lines.
    std::vector<float> xs;
};

TEST_F(ControlBarInitTest, init_places_the_toolbar_by_the_picture_sizes_on_wide_and_narrow_screens) {
    // At scale 1 max bet stands at 1920 - 300 = 1620 and the win panel at 1620 - 200 - 64 = 1356.
    // At 0.75 the same steps give 1440 - 225 = 1215 and 1215 - 150 - 48 = 1017.
    const ScreenCase cases[] = {
        {"1920 wide", 1920, 1, {1920, 1620, 1356, 892, 528, 264}},
        {"1440 wide", 1440, 0.75f, {1440, 1215, 1017, 669, 396, 198}},
    };
    for (const ScreenCase& c : cases) {
        // The width has to be set before enter(), because the pieces are placed while the bar is
        // being built.
        useScreenWidth(c.width);
        SlotsButtonLayer* layer = enter("vegas");
        // The order must match the xs of ScreenCase, since the loop pairs the two lists by index.
        const std::vector<engine::Node*> pieces{layer->spinItem, layer->maxBetItem, child(12),
                                                child(11),       child(9),          child(10)};
        ASSERT_EQ(layer->winPanel, child(12)) << c.name;
        for (size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_NE(pieces[i], nullptr) << c.name << ", piece " << i;
            EXPECT_EQ(at(pieces[i]), Vec2(c.xs[i], 0)) << c.name << ", piece " << i;
            // Anchoring at the lower-right corner makes x the right edge and keeps that edge in
            // place when the piece is scaled.
            EXPECT_EQ(pieces[i]->getAnchorPoint(), Vec2(1, 0)) << c.name << ", piece " << i;
            EXPECT_FLOAT_EQ(pieces[i]->getScale(), c.scale) << c.name << ", piece " << i;
        }
        engine::Node* toolbar = child(8);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(at(toolbar), Vec2(c.width, 0)) << c.name;
        EXPECT_FLOAT_EQ(toolbar->getScale(), c.scale) << c.name;
        // The double-win offer over the right end of the win panel, not yet offered.
        EXPECT_EQ(at(layer->doubleWinItem), Vec2(c.xs[2] + 30, 120)) << c.name;
        EXPECT_EQ(layer->doubleWinItem->getOpacity(), 0) << c.name;
        EXPECT_FALSE(layer->doubleWinItem->isEnabled()) << c.name;
        // One long-press menu holds spin, max bet and the double win.
        EXPECT_EQ(layer->spinItem->getParent(), layer->maxBetItem->getParent()) << c.name;
        EXPECT_NE(dynamic_cast<slots_kelvo::LongpressMenu*>(layer->spinItem->getParent()), nullptr) << c.name;
        // The 200 to the left of the win panel's edge is not scaled: the coins start at 1356 - 200
        // = 1156 on the wide screen and at 1017 - 200 = 817 on the narrow one.
        EXPECT_EQ(PlayScreenState::coinFlyFrom, Vec2(c.xs[2] - 200, 90)) << c.name;
        layer->removeFromParent();
    }
}

TEST_F(ControlBarInitTest, init_lays_out_the_title_bar_with_equal_gaps_and_sets_the_flight_anchors) {
    SlotsButtonLayer* layer = enter("vegas");
    EXPECT_EQ(at(child(5)), Vec2(960, 1030));
    EXPECT_EQ(at(child(6)), Vec2(880, 1030));
    EXPECT_EQ(at(child(7)), Vec2(1040, 1030));
    // The experience panel ends at 1040 + 500 = 1540, which leaves 380. The pay table takes 130
    // and settings 120, and the remaining 130 is shared by three gaps.
    const float gap = 130.0f / 3;
    EXPECT_NEAR(layer->lobbyItem->getPositionX(), gap, 1e-3);
    EXPECT_NEAR(layer->settingsItem->getPositionX(), 1920 - gap, 1e-3);
    EXPECT_NEAR(layer->payTableItem->getPositionX(), 1920 - gap - 120 - gap, 1e-3);
    // The pay table's left edge is one gap right of the experience panel.
    EXPECT_NEAR(layer->payTableItem->getPositionX() - 130 - (1040 + 500), gap, 1e-3);
    EXPECT_EQ(layer->lobbyItem->getParent()->getTag(), 30);

    EXPECT_EQ(PlayScreenState::coinFlyTo, Vec2(880 - 400 + 50, 1030));
    EXPECT_EQ(PlayScreenState::expFlyTo, Vec2(1040 + 35, 1030));
    EXPECT_EQ(PlayScreenState::expFlyFrom, Vec2(1920 - 150, 75));
    // The coin label sits on its panel, the experience bar after its cap.
    EXPECT_EQ(layer->coinLabel->getParent(), child(6));
    EXPECT_EQ(at(layer->coinLabel), Vec2(195, 40));
    EXPECT_EQ(at(layer->expBar), Vec2(63 + 10, 42));
    EXPECT_EQ(layer->expPercentLabel->getParent(), layer->expBar);
}

TEST_F(ControlBarInitTest, the_labels_show_the_player_and_the_bets_at_once) {
    withBetsAndLevel(2000, 12, 1234567, 5000);
    SlotsButtonLayer* layer = enter("vegas");
    EXPECT_EQ(layer->coinLabel->getString(), "1,234,567");
    // No frame is stepped after enter(), so the values must be complete when the bar is built and
    // cannot depend on a count-up.
    EXPECT_EQ(PlayScreenState::shownCoins, 1234567);
    EXPECT_EQ(PlayScreenState::shownLevel, 12u);
    EXPECT_EQ(layer->levelLabel->getString(), "12");
    EXPECT_EQ(layer->linesLabel->getString(), std::to_string(controller->getCurrentLineCount()));
    EXPECT_EQ(layer->betLabel->getString(), controller->getCurrentBetString());
    EXPECT_EQ(layer->totalBetLabel->getString(), controller->getTotalBetString());
    EXPECT_EQ(layer->winLabel->getParent(), layer->winPanel);
    EXPECT_EQ(at(layer->winLabel), Vec2(200, 84));
    EXPECT_FALSE(PlayScreenState::autoSpin);
}

// A text swap in the machine's config and the panels and buttons it must lead to.
struct FixedCase {
    const char* name;
    const char* from;
    const char* to;
    bool betShown;
    bool linesShown;
    const char* betPanel;
    const char* linesPanel;
};

TEST_F(ControlBarInitTest, a_fixed_bet_or_fixed_line_machine_shows_its_panel_without_the_button) {
    const FixedCase cases[] = {
        {"free bet and lines", "", "", true, true, "bg_line_bet.jpg", "bg_line_bet.jpg"},
        {"fixed bet", "\"fixbet\": false", "\"fixbet\": true", false, true, "bg_bet_dis.jpg", "bg_line_bet.jpg"},
        {"fixed lines", "\"fixline\": false", "\"fixline\": true", true, false, "bg_line_bet.jpg", "bg_lines_dis.jpg"},
    };
    for (const FixedCase& c : cases) {
        std::string config = machineText("vegas");
        if (*c.from) {
            // If the config lacked this text, find() would return npos and replace() would throw,
            // so the case cannot pass on an unchanged config.
            config.replace(config.find(c.from), std::string(c.from).size(), c.to);
        }
        SlotsButtonLayer* layer = enter("vegas", config);
        EXPECT_EQ(pictureOf(child(9)), c.betPanel) << c.name;
        EXPECT_EQ(pictureOf(child(10)), c.linesPanel) << c.name;
        // A fixed bet hides the button but still creates it, so the pointer is checked for null in
        // the fixed cases too.
        ASSERT_NE(layer->betItem, nullptr) << c.name;
        EXPECT_EQ(layer->betItem->isVisible(), c.betShown) << c.name;
        EXPECT_EQ(layer->linesItem->isVisible(), c.linesShown) << c.name;
        EXPECT_EQ(at(layer->betItem), Vec2(100, 20)) << c.name;
        layer->removeFromParent();
    }
}

TEST_F(ControlBarInitTest, the_reel_case_sits_below_the_reel_frame_by_the_machines_offset) {
    SlotsButtonLayer* layer = enter("ocean");
    engine::Sprite* reelCase = nullptr;
    // The case is found by its picture name, as the test has no tag or pointer for it.
    for (engine::Node* node : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getPictureName() == "case.png") {
            reelCase = sprite;
        }
    }
    ASSERT_NE(reelCase, nullptr);
    // 540 - 700 / 2 + 24 - 35.
    EXPECT_EQ(reelCase->getPosition(), Vec2(960, 179));
    EXPECT_EQ(reelCase->getLocalZOrder(), 13);
    EXPECT_EQ(layer->caseAnimation, nullptr);
}

TEST_F(ControlBarInitTest, a_bar_without_any_picture_still_builds_its_labels) {
    // The frames have to go before enter(), so that the bar finds none while it builds its pieces.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    SlotsButtonLayer* layer = enter("vegas");
    ASSERT_NE(layer->coinLabel, nullptr);
    EXPECT_EQ(layer->coinLabel->getString(), controller->getCoinString());
    ASSERT_NE(layer->winLabel, nullptr);
    // Nothing to press, nothing that breaks: a session runs through the bar.
    post("MSG_DISABLE_ALL_BTN");
    post("MSG_ON_FREE_SPIN_START", 3);
    post("MSG_ENABLE_ALL_BTN");
    post("MSG_ALLACTION_STOPPED");
    // The frames give work that the messages put off a chance to run without the pictures.
    input.stepFrames(2);
}

} // namespace
