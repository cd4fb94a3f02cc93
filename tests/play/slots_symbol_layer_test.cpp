/*
 * Builds a SlotsSymbolLayer on a loaded machine and checks its cells, strip positions, artwork and
 * reactions to events. The cells are reached through the static PlayScreenState::reelSprites, not
 * through the layer, and the tests compare them with the strips that controller holds. Many tests
 * begin with enter; those that need another tag or altered data call load, set
 * PlayScreenState::theme and then create the layer, in that order. Scrolling is done by hand: step
 * moves a column one row, and tests loop it to reach a chosen strip position. Layout, spin state
 * and coin counts are static too, so a test sets the ones it depends on itself.
 */
#include "ReelFixture.h"

#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/armature/Armature.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "play/StripPosition.h"
#include "play/SymbolSprite.h"
#include "server/SlotsKelvoResponse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsSymbolLayer;
using slots_kelvo::STATE;
using slots_kelvo::SymbolSprite;
using slots_kelvo::wrapStripPosition;

class SlotsSymbolLayerTest : public ReelFixture {
protected:
    // Cells are stored column after column, four to a column, with row 0 at the top: cell(2, 1) is
    // index 2 * 4 + 1 = 9. Recycling changes which sprite stands at an index, so a pointer taken
    // here matches its row only until the column's next step.
    static SymbolSprite* cell(int col, int row) {
        return PlayScreenState::reelSprites.at(static_cast<size_t>(col * 4 + row));
    }
    int length() { return controller->getReelStripsLength(); }
    // The position is wrapped before the lookup, so callers may count past either end of the
    // strip: with 40 symbols, -1 reads position 39 and 41 reads position 1.
    std::string stripSymbol(int col, int position) {
        return controller->getSymbolStrByPos(col, wrapStripPosition(position, length()));
    }
    // The symbols of rows 0 to 3 of a column of a strip whose row 0 shows `top`.
    std::vector<std::string> stripFrom(int col, int top) {
        std::vector<std::string> symbols;
        for (int row = 0; row < 4; ++row) {
            symbols.push_back(stripSymbol(col, top + row));
        }
        return symbols;
    }
    // Names are read in row order through reelSprites. Comparing them with stripFrom therefore
    // checks the order of the cells in that container as well as the symbols they show.
    static std::vector<std::string> shown(int col) {
        std::vector<std::string> symbols;
        for (int row = 0; row < 4; ++row) {
            symbols.push_back(cell(col, row)->symbolName);
        }
        return symbols;
    }
    // One scrolling step of a column as the spin cycle runs it: its cells
    // move a row down, then the bottom one is recycled.
    static void step(SlotsSymbolLayer* layer, int col) {
        for (int row = 0; row < 4; ++row) {
            SymbolSprite* moved = cell(col, row);
            moved->setPositionY(moved->getPositionY() - PlayScreenState::symbolSize.height);
        }
        // The argument is worked out first, so the entering symbol belongs to the position the
        // column held before recycling. A whole step lowers both values by one: with row 0 at 36
        // and the stored position at 35, row 0 then shows 35 and the stored position is 34.
        layer->recycleColumnCell(col, layer->enteringSymbol(col));
    }
    // Looks at direct children only. The dynamic_cast also accepts classes derived from T, and the
    // order of the children is kept.
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
};

// On a strip of 40 the rows show positions 36 to 39. The stored position is the one just before
// row 0, 35, which is the next symbol to scroll in. The spin state starts at 2 so that the 0 at
// the end proves a reset.
TEST_F(SlotsSymbolLayerTest, init_shows_the_last_four_strip_positions_of_every_column) {
    PlayScreenState::spinState = 2;
    SlotsSymbolLayer* layer = enter("ocean");
    ASSERT_EQ(length(), 40);
    // This has to hold before the loops, because cell looks up indexes as high as 4 * 4 + 3 = 19.
    ASSERT_EQ(PlayScreenState::reelSprites.size(), 20u);
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(shown(col), stripFrom(col, 36)) << "column " << col;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(cell(col, row)->getTag(), col * 4 + row);
            EXPECT_EQ(cell(col, row)->getPictureName(), "s_" + cell(col, row)->symbolName + ".png");
        }
    }
    EXPECT_EQ(layer->stripPositions, std::vector<int>(5, 35));
    EXPECT_EQ(layer->columnStates, std::vector<STATE>(5, slots_kelvo::STOPPED));
    EXPECT_EQ(PlayScreenState::spinState, 0);
}

// The expected sizes fit the cell grid: 1265 is five columns of 253 and 660 is three rows of 220.
// Only three of the four rows fit in the window; the fourth is the spare that scrolls in from
// above.
TEST_F(SlotsSymbolLayerTest, the_phone_window_is_a_clipping_node_holding_the_cells_in_their_places) {
    PlayScreenState::useLayout(false);
    SlotsSymbolLayer* layer = enter("ocean");
    auto* window = dynamic_cast<engine::ClippingNode*>(layer->getChildByTag(1001));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentSize(), engine::Size(1265, 660));
    EXPECT_EQ(window->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(window->getPosition(), Vec2(960, 564));
    EXPECT_EQ(window->getLocalZOrder(), 12);
    EXPECT_EQ(PlayScreenState::reelWindowOrigin, Vec2(960, 564));
    // The stencil decides what part of the cells can be seen, so its one shape must cover exactly
    // the window's content size, in the window's own coordinates.
    auto* stencil = dynamic_cast<engine::DrawNode*>(window->getStencil());
    ASSERT_NE(stencil, nullptr);
    ASSERT_EQ(stencil->getPrimitives().size(), 1u);
    EXPECT_EQ(stencil->getPrimitives()[0].points,
              (std::vector<Vec2>{{0, 0}, {1265, 0}, {1265, 660}, {0, 660}}));

    for (int col = 0; col < 5; ++col) {
        for (int row = 0; row < 4; ++row) {
            SymbolSprite* c = cell(col, row);
            EXPECT_EQ(c->getParent(), window);
            EXPECT_EQ(c->getLocalZOrder(), 12);
            // Positions are relative to the window. Rows lie at 770, 550, 330 and 110, so with a
            // pitch of 220 row 0 covers 660 to 880, just above the visible 660, and row 3 rests on
            // the bottom edge.
            EXPECT_EQ(c->getPosition(), Vec2(126 + 253 * col, 770 - 220 * row));
            EXPECT_EQ(layer->getSpriteCoor(row, col), c->getPosition());
            EXPECT_FLOAT_EQ(c->getScale(), 1.0f);
        }
    }
}

// The layout has to be chosen before the layer is made, since the cells are placed and scaled on
// creation. Here the pitch is 300 both ways: rows lie at 1050, 750, 450 and 150, and the last
// column is at 150 + 4 * 300 = 1350.
TEST_F(SlotsSymbolLayerTest, the_tablet_layout_draws_larger_cells_on_its_own_grid) {
    PlayScreenState::useLayout(true);
    enter("ocean");
    for (int col = 0; col < 5; ++col) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(cell(col, row)->getPosition(), Vec2(150 + 300 * col, 1050 - 300 * row));
            EXPECT_FLOAT_EQ(cell(col, row)->getScale(), 1.2f);
        }
    }
}

TEST_F(SlotsSymbolLayerTest, the_background_is_the_tablet_one_only_for_a_built_in_machine_on_a_tablet) {
    struct Case {
        bool tablet;
        float resVersion;
        const char* picture;
    };
    // All four pairings are tried, with resVersion 0 standing for a built-in machine. Only tablet
    // together with 0 gives the larger picture, so neither condition is enough alone.
    const Case cases[] = {{true, 0, "bg_hd.jpg"}, {true, 2, "bg.jpg"}, {false, 0, "bg.jpg"}, {false, 2, "bg.jpg"}};
    for (const Case& c : cases) {
        PlayScreenState::useLayout(c.tablet);
        SlotsSymbolLayer* layer = enter("ocean", c.resVersion);
        ASSERT_NE(layer->background, nullptr);
        EXPECT_EQ(layer->background->getPictureName(), c.picture) << c.tablet << " " << c.resVersion;
        EXPECT_EQ(layer->background->getParent(), layer);
        EXPECT_EQ(layer->background->getLocalZOrder(), 0);
        EXPECT_EQ(layer->background->getPosition(), Vec2(960, 540));
        // Each case takes its layer out of the scene, so the next one does not pile up on it.
        scene->removeChild(layer);
    }
}

TEST_F(SlotsSymbolLayerTest, only_oz_and_candy_on_the_phone_have_a_backing_panel_under_the_window) {
    struct Case {
        const char* tag;
        bool tablet;
        bool panel;
        engine::Color3B colour;
        uint8_t opacity;
    };
    // The two machines differ in colour and opacity, while the tablet row for "oz" shows that the
    // tag alone does not bring a panel. Colour and opacity are not read in rows where panel is
    // false.
    const Case cases[] = {
        {"oz", false, true, engine::Color3B(0, 181, 251), 128},
        {"candy", false, true, engine::Color3B(249, 150, 175), 255},
        {"oz", true, false, {}, 0},
        {"ocean", false, false, {}, 0},
    };
    for (const Case& c : cases) {
        PlayScreenState::useLayout(c.tablet);
        // The "candy" machine plays the reels of the "ocean" fixture.
        const std::string fixture = std::string(c.tag) == "candy" ? "ocean" : c.tag;
        // The tag and the machine text are passed separately, which lets "candy" run on reels
        // written for another machine. The layer is created only after the theme points at the
        // machine just loaded.
        ASSERT_TRUE(load(c.tag, machineText(fixture))) << c.tag;
        PlayScreenState::theme = machines.back();
        SlotsSymbolLayer* layer = SlotsSymbolLayer::create();
        scene->addChild(layer);
        const std::vector<engine::LayerColor*> panels = childrenOf<engine::LayerColor>(layer);
        ASSERT_EQ(panels.size(), c.panel ? 1u : 0u) << c.tag << " " << c.tablet;
        if (c.panel) {
            engine::LayerColor* panel = panels[0];
            EXPECT_EQ(panel->getColor(), c.colour) << c.tag;
            EXPECT_EQ(panel->getOpacity(), c.opacity) << c.tag;
            // The panel is 30 larger than the 1265 by 660 window in both directions. As both share
            // the same centre, a border of 15 shows on every side.
            EXPECT_EQ(panel->getContentSize(), engine::Size(1295, 690)) << c.tag;
            EXPECT_EQ(panel->getLocalZOrder(), 12);
            // Centred where the window is, and below it in drawing order.
            EXPECT_EQ(panel->getBoundingBox().getMidX(), 960);
            EXPECT_EQ(panel->getBoundingBox().getMidY(), 564);
            // Panel and window both have z-order 12, so the order among the children settles which
            // is drawn first. If the window came earlier, the panel would cover the cells.
            const auto& children = layer->getChildren();
            EXPECT_LT(children.getIndex(panel), children.getIndex(layer->getChildByTag(1001)));
        }
        scene->removeChild(layer);
    }
}

// Needs both the machine and the file. The first layer is made before the armature file is written
// and has no bubbles; the "vegas" layer is made while the file exists and still has none.
TEST_F(SlotsSymbolLayerTest, the_ocean_machine_shows_its_bubbles_on_the_background_when_the_file_exists) {
    SlotsSymbolLayer* without = enter("ocean");
    EXPECT_TRUE(childrenOf<engine::Armature>(without->background).empty());
    scene->removeChild(without);

    writeArmature("oceanbubble");
    SlotsSymbolLayer* with = enter("ocean");
    const std::vector<engine::Armature*> bubbles = childrenOf<engine::Armature>(with->background);
    ASSERT_EQ(bubbles.size(), 1u);
    // Half the background's width and height 0 put the armature at the middle of the bottom edge,
    // in the background's coordinates.
    EXPECT_EQ(bubbles[0]->getPosition(), Vec2(with->background->getContentSize().width / 2, 0));
    EXPECT_EQ(bubbles[0]->getAnimation()->getCurrentMovementID(), "oceanbubble");
    EXPECT_TRUE(bubbles[0]->getAnimation()->isPlaying());

    ASSERT_TRUE(load("vegas"));
    PlayScreenState::theme = machines.back();
    SlotsSymbolLayer* vegas = SlotsSymbolLayer::create();
    EXPECT_TRUE(childrenOf<engine::Armature>(vegas->background).empty());
}

TEST_F(SlotsSymbolLayerTest, exp_cells_show_the_experience_of_the_current_bet) {
    enter("ocean");
    const std::string expected = slots_kelvo::Utils::toStringWithComma(controller->getExpBet());
    // A bet worth 0 would make the comparison below say little, so the fixture must give a
    // positive value.
    ASSERT_GT(controller->getExpBet(), 0);
    for (SymbolSprite* c : PlayScreenState::reelSprites) {
        if (c->symbolName == "Exp") {
            ASSERT_NE(c->expLabel, nullptr);
            EXPECT_EQ(c->expLabel->getString(), expected);
        } else {
            EXPECT_EQ(c->expLabel, nullptr) << c->symbolName;
        }
    }
}

// Takes 43 steps on a strip of 40, more than one full turn. The stored position wraps first, at
// step 36, where 35 - 36 = -1 becomes 39; row 0 follows one step later. Checking after each step
// pins a failure to the step where it starts.
TEST_F(SlotsSymbolLayerTest, a_column_stepped_past_the_strip_start_wraps_and_recycles_its_four_cells) {
    SlotsSymbolLayer* layer = enter("ocean");
    const std::set<SymbolSprite*> columnCells{cell(2, 0), cell(2, 1), cell(2, 2), cell(2, 3)};
    const std::vector<std::string> column1 = shown(1);
    for (int steps = 1; steps <= length() + 3; ++steps) {
        step(layer, 2);
        EXPECT_EQ(shown(2), stripFrom(2, 36 - steps)) << steps << " steps";
        EXPECT_EQ(layer->stripPositions[2], wrapStripPosition(35 - steps, length())) << steps << " steps";
        ASSERT_GE(layer->stripPositions[2], 0);
        ASSERT_LT(layer->stripPositions[2], length());
    }
    const std::set<SymbolSprite*> after{cell(2, 0), cell(2, 1), cell(2, 2), cell(2, 3)};
    // Sets are compared because the sprites change rows: 43 recycles leave them turned by 43 mod 4
    // = 3 places. The test asks that the same four are reused, with none created, lost or taken
    // from another column.
    EXPECT_EQ(after, columnCells);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(2, row)->getPosition(), layer->getSpriteCoor(row, 2)) << row;
        EXPECT_EQ(cell(2, row)->getPictureName(), "s_" + cell(2, row)->symbolName + ".png");
    }
    // Stepping column 2 must leave its neighbour alone, both in its symbols and in its strip
    // position.
    EXPECT_EQ(shown(1), column1);
    EXPECT_EQ(layer->stripPositions[1], 35);
}

TEST_F(SlotsSymbolLayerTest, columns_stepped_onto_a_drawn_outcome_show_its_window) {
    SlotsSymbolLayer* layer = enter("ocean");
    for (int spin = 0; spin < 5; ++spin) {
        slots_kelvo::SpinResult* result = controller->spin(false, false);
        for (int col = 0; col < 5; ++col) {
            // At rest on a stop, row 0 shows stop - 2: step from wherever the
            // column is, at least once round the whole strip.
            const int top = wrapStripPosition(layer->stripPositions[col] + 1, length());
            // Steps run backwards along the strip, so the distance is the present top minus the
            // wanted top, wrapped. From top 36 to stop 10 the wanted top is 8, giving 28 + 40 = 68
            // steps. The extra length guarantees a full turn even if the column is already there.
            const int steps = wrapStripPosition(top - (result->stops[col] - 2), length()) + length();
            for (int i = 0; i < steps; ++i) {
                step(layer, col);
            }
            const std::vector<std::string> window{cell(col, 1)->symbolName, cell(col, 2)->symbolName,
                                                  cell(col, 3)->symbolName};
            // Row 0 is left out because it lies above the window. For stop 10, rows 1 to 3 show
            // positions 9, 10 and 11, so the stop is the middle visible row.
            EXPECT_EQ(window, result->matrix[col]) << "spin " << spin << " column " << col;
            // At rest the stored position is one before row 0, hence stop - 3. In the example 35 -
            // 68 = -33, which wraps to 7.
            EXPECT_EQ(layer->stripPositions[col], wrapStripPosition(result->stops[col] - 3, length()));
        }
        // The caller owns the result that spin returns and has to release it after the last read
        // of its stops and matrix.
        result->release();
    }
}

TEST_F(SlotsSymbolLayerTest, a_cell_entering_column_0_stays_hidden_while_the_wild_spell_is_armed) {
    SlotsSymbolLayer* layer = enter("ocean");
    PlayScreenState::wildSpellArmed = true;
    // The row 3 cells are the ones the next step brings to the top. Hiding both beforehand tells
    // the cases apart: recycling makes the cell of column 1 visible again but leaves the one in
    // column 0 hidden while the flag is set.
    cell(0, 3)->setVisible(false);
    cell(1, 3)->setVisible(false);
    step(layer, 0);
    step(layer, 1);
    EXPECT_FALSE(cell(0, 0)->isVisible());
    EXPECT_TRUE(cell(1, 0)->isVisible());
    PlayScreenState::wildSpellArmed = false;
    step(layer, 0);
    EXPECT_TRUE(cell(0, 0)->isVisible());
}

TEST_F(SlotsSymbolLayerTest, a_column_outside_the_reels_is_refused) {
    SlotsSymbolLayer* layer = enter("ocean");
    std::vector<std::string> before;
    for (SymbolSprite* c : PlayScreenState::reelSprites) {
        before.push_back(c->symbolName);
    }
    // -1 and 5 are the nearest values outside columns 0 to 4. A refused column gives an empty
    // symbol and an empty list, and recycling changes neither names nor strip positions.
    for (int col : {-1, 5, 100}) {
        layer->recycleColumnCell(col, "Wild");
        EXPECT_EQ(layer->enteringSymbol(col), "") << col;
        EXPECT_TRUE(layer->columnCells(col).empty()) << col;
    }
    std::vector<std::string> after;
    for (SymbolSprite* c : PlayScreenState::reelSprites) {
        after.push_back(c->symbolName);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(layer->stripPositions, std::vector<int>(5, 35));
    // A valid column is asked for as well, to show that an empty answer comes from the range
    // check. Its cells come back with the top row first.
    EXPECT_EQ(layer->columnCells(3).size(), 4u);
    EXPECT_EQ(layer->columnCells(3).at(0), cell(3, 0));
}

TEST_F(SlotsSymbolLayerTest, a_stop_request_moves_only_scrolling_columns_and_only_while_spinning) {
    using slots_kelvo::SCROLLING;
    using slots_kelvo::STOP_REQUESTED;
    using slots_kelvo::STOPPED;
    using slots_kelvo::STOPPING;
    // The spin state and the column states before the call, paired with what stopScroll must leave
    // behind.
    struct Case {
        int spinState;
        int spinStateAfter;
        std::vector<STATE> columnsAfter;
    };
    // Every column state occurs here, so one call shows that only SCROLLING turns into
    // STOP_REQUESTED and that a column already stopping is not set back.
    const std::vector<STATE> columns{SCROLLING, SCROLLING, STOPPED, STOPPING, STOP_REQUESTED};
    const Case cases[] = {
        {1, 2, {STOP_REQUESTED, STOP_REQUESTED, STOPPED, STOPPING, STOP_REQUESTED}},
        {0, 0, columns},
        {2, 2, columns},
    };
    SlotsSymbolLayer* layer = enter("ocean");
    for (const Case& c : cases) {
        // Restored for each case, since stopScroll changes the states in place.
        layer->columnStates = columns;
        PlayScreenState::spinState = c.spinState;
        layer->stopScroll();
        EXPECT_EQ(PlayScreenState::spinState, c.spinStateAfter) << c.spinState;
        EXPECT_EQ(layer->columnStates, c.columnsAfter) << c.spinState;
    }
}

TEST_F(SlotsSymbolLayerTest, a_lost_connection_stops_the_reels_for_good_while_the_layer_is_on_screen) {
    SlotsSymbolLayer* layer = enter("ocean");
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();

    // A bonus game's scene pushed over the play scene: the layer does not hear it.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    // A pushed scene takes over on the next frame, so a frame must pass before the event is sent.
    // The same holds for popScene below.
    stepFrame();
    PlayScreenState::spinState = 1;
    // The reels are put in motion first; stopScroll leaves them alone in any spin state but 1, so
    // the later change to 2 would not be seen otherwise.
    layer->columnStates.assign(5, slots_kelvo::SCROLLING);
    events->dispatchCustomEvent("onDisconnect");
    EXPECT_FALSE(PlayScreenState::quitting);
    EXPECT_EQ(PlayScreenState::spinState, 1);

    engine::Director::getInstance()->popScene();
    stepFrame();
    events->dispatchCustomEvent("onDisconnect");
    // The event now reaches the layer: it marks the game as quitting and also asks all five
    // columns to stop, just as a stop request during a spin does.
    EXPECT_TRUE(PlayScreenState::quitting);
    EXPECT_EQ(PlayScreenState::spinState, 2);
    EXPECT_EQ(layer->columnStates, std::vector<STATE>(5, slots_kelvo::STOP_REQUESTED));
}

// Both values are static and outlive a layer, so without the reset a new machine would start with
// the free spins of the last one.
TEST_F(SlotsSymbolLayerTest, the_constructor_clears_the_free_spins_won_and_the_level_up_flag) {
    PlayScreenState::freeSpinsWon = 7;
    PlayScreenState::levelupShowing = true;
    enter("ocean");
    EXPECT_EQ(PlayScreenState::freeSpinsWon, 0);
    EXPECT_FALSE(PlayScreenState::levelupShowing);
}

// Creating the second layer replaces the shared cells while the first still exists. The first must
// therefore not empty reelSprites when it goes, or the second would lose its cells; the last layer
// to go does empty it.
TEST_F(SlotsSymbolLayerTest, a_layer_going_away_lets_go_of_its_cells_but_not_of_a_newer_layers) {
    SlotsSymbolLayer* first = enter("ocean");
    SlotsSymbolLayer* second = enter("ocean");
    const std::vector<SymbolSprite*> secondCells(PlayScreenState::reelSprites.begin(),
                                                 PlayScreenState::reelSprites.end());
    scene->removeChild(first);
    stepFrame();
    EXPECT_EQ(std::vector<SymbolSprite*>(PlayScreenState::reelSprites.begin(), PlayScreenState::reelSprites.end()),
              secondCells);
    scene->removeChild(second);
    stepFrame();
    EXPECT_TRUE(PlayScreenState::reelSprites.empty());
}

TEST_F(SlotsSymbolLayerTest, a_symbol_without_a_picture_makes_no_layer_and_leaves_no_cells) {
    ASSERT_TRUE(load("ocean"));
    PlayScreenState::theme = machines.back();
    // Position 38 of 40 is row 2 of column 3 at the start, which is index 14. The missing picture
    // is thus met in the middle of the grid and not necessarily at its first cell.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("s_" + stripSymbol(3, length() - 2) + ".png");
    EXPECT_EQ(SlotsSymbolLayer::create(), nullptr);
    // None of the cells made before the missing one is left for the spin to use.
    EXPECT_TRUE(PlayScreenState::reelSprites.empty());
}

// With the developer's placeholder art the symbol "" of empty reels is a box.
TEST_F(SlotsSymbolLayerTest, without_loaded_reels_placeholder_art_still_gives_twenty_cells_and_positions_inside_the_strip) {
    ASSERT_TRUE(load("ocean"));
    PlayScreenState::theme = machines.back();
    // The strips are cleared after loading but before the layer is made, so the machine is valid
    // in every other way.
    controller->reelStripSets.clear();
    EXPECT_EQ(SlotsSymbolLayer::create(), nullptr);
    // The setting is global, so it is switched off again as soon as the layer is made and before
    // any assertion can end the test early.
    engine::setPlaceholderArt(true);
    SlotsSymbolLayer* layer = SlotsSymbolLayer::create();
    engine::setPlaceholderArt(false);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    EXPECT_EQ(PlayScreenState::reelSprites.size(), 20u);
    // With no strip there is no length to wrap by, and the positions stay at 0 where a strip of 40
    // would give 35. The step below must not push them to -1 either.
    EXPECT_EQ(layer->stripPositions, std::vector<int>(5, 0));
    step(layer, 4);
    EXPECT_EQ(layer->stripPositions[4], 0);
}

TEST_F(SlotsSymbolLayerTest, the_layer_hears_its_subscriptions_while_it_lives_and_none_after) {
    SlotsSymbolLayer* layer = enter("ocean");
    PlayScreenState::shownCoins = PlayScreenState::targetCoins = 1000;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("MSG_COIN_PURCHASED_OK", 500);
    EXPECT_EQ(PlayScreenState::targetCoins, 1500);
    // Brings the shown count level with the target again, so the second credit starts from the
    // same settled state as the first.
    PlayScreenState::shownCoins = PlayScreenState::targetCoins;
    // 3000000000 is above 2147483647, the largest 32-bit int. Added to the 1500 already there it
    // must give 3000001500, so neither the message value nor the sum may be narrowed.
    centre->postNotification("MSG_COIN_PURCHASED_OK", 3000000000LL);
    EXPECT_EQ(PlayScreenState::targetCoins, 3000001500LL) << "a credit past the int range is taken whole";
    centre->postNotification("MSG_START_GIFT_FREESPIN", 3);
    EXPECT_EQ(layer->freeSpinsLeft, 2) << "a gift series starts its first free spin";
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onDisconnect");
    EXPECT_TRUE(PlayScreenState::quitting);

    scene->removeChild(layer);
    stepFrame();
    // The earlier messages changed these values, quitting to true among them. Setting them back
    // makes any later change visible: a coin handler still subscribed would add 2 to the 1000.
    PlayScreenState::quitting = false;
    PlayScreenState::spinState = 0;
    PlayScreenState::targetCoins = 1000;
    auto* result = new slots_kelvo::SpinResult();
    // The sanitizer build catches any call into the layer that is gone.
    for (const char* name : {"MSG_START_GIFT_FREESPIN", "MSG_SPIN", "MSG_SPIN_ONE", "MSG_FINISH_ONE_CIRCLE_DRAW_LINE",
                             "MSG_ONFREESPIN_DLG_END", "MSG_BIG_MEGA_WIN_END", "MSG_ON_LEVELUP_DISMISSED",
                             "MSG_ON_FIVEOFALINE_END", "MSG_COIN_PURCHASED_OK", "MSG_BONUS_END",
                             "MSG_ON_WILD_ANIMATION_END", "MSG_ON_MAGICLIGHT_BOMB"}) {
        // Each name is sent once with a number and once with an object, so a leftover subscription
        // is reached whichever kind of value it takes.
        centre->postNotification(name, 2);
        centre->postNotification(name, result);
    }
    for (const char* event : {"getLevelInformationCB", "updateCB", "onDisconnect"}) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            event, slots_kelvo::SlotsKelvoResponse::create());
    }
    // Released only after the last message that carries it has been sent.
    result->release();
    EXPECT_EQ(PlayScreenState::targetCoins, 1000);
    EXPECT_EQ(PlayScreenState::spinState, 0);
    EXPECT_FALSE(PlayScreenState::quitting);
}

TEST_F(SlotsSymbolLayerTest, the_grich_free_spin_look_comes_and_goes_with_the_series) {
    // Both files exist for both tags, so the plain look of "ocean" must come from its tag and not
    // from missing artwork.
    writeArmature("grichwanderminer");
    writeArmature("grichfreespin");
    for (const char* tag : {"ocean", "grich"}) {
        SCOPED_TRACE(tag);
        const bool grich = std::string(tag) == "grich";
        ASSERT_TRUE(load(tag, grich ? grichMachineText() : machineText("ocean")));
        PlayScreenState::theme = machines.back();
        SlotsSymbolLayer* layer = SlotsSymbolLayer::create();
        scene->addChild(layer);
        layer->freeSpinUIChange(true);
        EXPECT_EQ(layer->background->getPictureName(), grich ? "bg_freespin.jpg" : "bg.jpg");
        ASSERT_EQ(layer->minerArmature != nullptr, grich);
        ASSERT_EQ(layer->freeSpinArmature != nullptr, grich);
        if (grich) {
            EXPECT_EQ(layer->minerArmature->getPosition(), Vec2(200, 221));
            EXPECT_EQ(layer->minerArmature->getLocalZOrder(), 13);
            EXPECT_EQ(layer->minerArmature->getNumberOfRunningActions(), 1u) << "it walks to and fro";
            EXPECT_EQ(layer->freeSpinArmature->getPosition(), Vec2(960, 540));
        }
        layer->freeSpinUIChange(false);
        EXPECT_EQ(layer->background->getPictureName(), "bg.jpg");
        // Ending the series has to clear the two pointers as well as remove the armatures from the
        // layer. A pointer left set would refer to a node the layer no longer holds.
        EXPECT_EQ(layer->minerArmature, nullptr);
        EXPECT_EQ(layer->freeSpinArmature, nullptr);
        EXPECT_TRUE(childrenOf<engine::Armature>(layer).empty());
        scene->removeChild(layer);
    }
}

} // namespace
