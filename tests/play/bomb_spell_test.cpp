#include "SpellFixture.h"

#include "engine/armature/Armature.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "play/SymbolSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;

// The window's middle row; column c's middle is at x 327.5 + (c + 0.5) x 253.
constexpr float kMiddleY = 564;
// The window's left edge is at x 327.5, so column 2 gives 327.5 + 2.5 x 253 = 960, the middle of
// the screen.
Vec2 columnMiddle(int column) {
    return Vec2(327.5f + (static_cast<float>(column) + 0.5f) * 253, kMiddleY);
}

class BombSpellTest : public SpellFixture {
protected:
    // A spin that won nothing, then the bomb armed.
    void armAfterALosingSpin() {
        // The spin is served to its end first, since the bomb re-spins a column of a finished
        // spin; the button must be enabled by then.
        spinSession();
        ASSERT_TRUE(controlBar->bombButton->isEnabled());
        tap(controlBar->bombButton);
        ASSERT_TRUE(controlBar->bombAimShown);
    }
    // Frames without the server's answers.
    static void wait(float seconds) {
        // Only frames are stepped, so a report sent meanwhile stays open until the test answers
        // it.
        for (float time = 0; time < seconds; time += kFrame) {
            stepFrame(kFrame);
        }
    }
    static bool cellShown(int column, int row) {
        // The sprites lie column by column, four to a column, so column 2, row 2 is index 10. Rows
        // 1 to 3 are the ones an explosion hides.
        return PlayScreenState::reelSprites.at(static_cast<size_t>(column * 4 + row))->isVisible();
    }
    engine::Layout* aimLayout() const {
        // The dark layer is the aim's first child. The aim must be up when this is called, because
        // bombAim is null otherwise.
        return dynamic_cast<engine::Layout*>(controlBar->bombAim->getChildren().at(0));
    }
    // The request of the last spin report, by one of its keys.
    long long reported(const char* key) const { return sentValue(lastReport(), key); }
};

TEST_F(BombSpellTest, arming_dims_all_but_the_five_columns_and_the_panel_and_marks_each_column) {
    enterWithSpells({draws::noWin()}, 2, 1, 1);
    watch({"MSG_STOP_DRAW_LINE"});
    armAfterALosingSpin();
    engine::ClippingNode* aim = controlBar->bombAim;
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->getParent(), controlBar);
    EXPECT_EQ(aim->getLocalZOrder(), SlotsButtonLayer::BAR_Z);
    EXPECT_TRUE(aim->isInverted());
    EXPECT_TRUE(wasPosted("MSG_STOP_DRAW_LINE")) << "the last spin's lines stop";
    struct Spot {
        const char* name;
        Vec2 at;
        bool hole;
    };
    // The aim's stencil is inverted, so a spot inside it stays bright and the rest is dimmed. x
    // 580 falls in the dark strip from 565.5 to 595.5 between two neighbouring holes.
    const Spot spots[] = {
        {"column 0", columnMiddle(0), true},      {"column 4", columnMiddle(4), true},
        {"the gap between 1 and 2", Vec2(580, kMiddleY), false},
        {"above the reels", Vec2(960, 950), false}, {"the spell panel", Vec2(1830, 524), true},
        {"left of the panel's hole", Vec2(1700, 524), false},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(aim->isInStencil(spot.at), spot.hole) << spot.name;
    }
    ASSERT_NE(aimLayout(), nullptr);
    EXPECT_EQ(aimLayout()->getBackGroundColorType(), engine::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(aimLayout()->getBackGroundColorOpacity(), 192);
    std::vector<float> markers;
    for (engine::Node* child : aimLayout()->getChildren()) {
        if (auto* marker = dynamic_cast<engine::Armature*>(child)) {
            EXPECT_EQ(marker->getAnimation()->getCurrentMovementID(), "bombwattint");
            EXPECT_EQ(marker->getPositionY(), kMiddleY);
            markers.push_back(marker->getPositionX());
        }
    }
    // The markers stand on the left edges of the tap zones, one cell of 253 apart, and not in the
    // middle of the columns.
    EXPECT_EQ(markers, (std::vector<float>{312.5f, 565.5f, 818.5f, 1071.5f, 1324.5f}));
    // Tag 39 is the armature that plays on the bomb button while the aim is up; the cancel test
    // looks for its absence.
    auto* bomb = dynamic_cast<engine::Armature*>(controlBar->bombButton->getChildByTag(39));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getAnimation()->getCurrentMovementID(), "bomb");
}

TEST_F(BombSpellTest, a_tap_in_a_gap_outside_the_reels_or_while_a_column_moves_changes_nothing) {
    enterWithSpells({draws::noWin(), draws::noWin()}, 2, 0, 0);
    armAfterALosingSpin();
    // Watching starts after the arming, so that `posts` holds only what the taps below cause.
    watch({"MSG_DISABLE_ALL_BTN", "MSG_SPIN", "MSG_SPIN_ONE"});
    // Just left of column 0's zone, right of column 4's, above the window, below it, and on the
    // spin button, which must not start a spin while the aim is up.
    const Vec2 misses[] = {Vec2(311.5f, 500), Vec2(1580, 500), Vec2(960, 950), Vec2(960, 200),
                           controlBar->spinItem->convertToWorldSpace(Vec2(150, 75))};
    for (const Vec2& at : misses) {
        tapAt(at);
    }
    // Stands in for a column in motion: the tap is on a valid column, so only the state can hold
    // it back.
    PlayScreenState::spinState = 1;
    tapAt(columnMiddle(2));
    PlayScreenState::spinState = 0;
    runFor(2.0f);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(controlBar->bombAimShown);
    EXPECT_EQ(PlayScreenState::bombCount, 2);

    // The same aim still fires, which shows that the misses left it working. Column 1's zone
    // starts at 565.5, so x 572 re-spins column 1.
    tapAt(Vec2(572, 500));
    EXPECT_EQ(posts, std::vector<std::string>{"MSG_DISABLE_ALL_BTN"}) << "the gap right of a hole is the next column";
    runFor(2.0f);
    EXPECT_TRUE(wasPosted("MSG_SPIN_ONE 1"));
}

TEST_F(BombSpellTest, the_panels_hole_lets_the_bomb_and_wild_buttons_through) {
    enterWithSpells({draws::noWin()}, 2, 1, 1);
    armAfterALosingSpin();
    // A second tap on the armed bomb takes the aim down again and spends nothing.
    tap(controlBar->bombButton);
    EXPECT_FALSE(controlBar->bombAimShown);
    EXPECT_EQ(controlBar->bombAim, nullptr);
    EXPECT_EQ(controlBar->bombButton->getChildByTag(39), nullptr);

    tap(controlBar->bombButton);
    ASSERT_TRUE(controlBar->bombAimShown);
    tap(controlBar->wildButton);
    EXPECT_EQ(controlBar->bombAim, nullptr) << "the wild spell cancels the aim";
    EXPECT_TRUE(PlayScreenState::wildSpellArmed);

    // Bomb and wild spell exclude each other in both directions: arming either one drops the
    // other.
    tap(controlBar->bombButton);
    EXPECT_TRUE(controlBar->bombAimShown);
    EXPECT_FALSE(PlayScreenState::wildSpellArmed) << "the bomb drops the wild spell";
    EXPECT_TRUE(cellShown(0, 2));
}

TEST_F(BombSpellTest, firing_explodes_the_column_hides_its_cells_and_respins_it_after_one_point_eight_seconds) {
    // The first draw is for the spin and the second for the re-spin; each later spin in a test
    // needs a scripted draw of its own.
    enterWithSpells({draws::noWin(), draws::noWin()}, 2, 0, 0);
    armAfterALosingSpin();
    watch({"MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_SPIN_ONE"});
    // Drops the sounds of the spin before, so the calls checked below belong to the shot.
    audio()->clearCalls();

    tapAt(columnMiddle(2));
    // The buttons are locked at once, while the re-spin's own messages come only after the
    // explosion.
    EXPECT_EQ(posts, std::vector<std::string>{"MSG_DISABLE_ALL_BTN"});
    EXPECT_EQ(PlayScreenState::spinState, 1);
    EXPECT_EQ(controlBar->bombAim, nullptr);
    const auto& calls = audio()->getCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "pauseMusic"), calls.end());
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
        return call.find(" spells_bomb.mp3 loop=0 pitch=1 pan=0 gain=1") != std::string::npos;
    }));
    const Vec2 explosions[] = {Vec2(960, 760), Vec2(960, 540), Vec2(960, 320)};
    for (int row = 0; row < 3; ++row) {
        engine::Node* explosion = controlBar->getChildByTag(100 + row);
        ASSERT_NE(explosion, nullptr) << row;
        EXPECT_EQ(explosion->getPosition(), explosions[row]) << row;
    }

    // The checks bracket each moment: the cells go between 0.9 and 1.1 seconds after the tap, and
    // the re-spin starts between 1.7 and 1.9.
    wait(0.9f);
    EXPECT_TRUE(cellShown(2, 2));
    wait(0.2f);
    for (int row = 1; row < 4; ++row) {
        EXPECT_FALSE(cellShown(2, row)) << "row " << row;
    }
    EXPECT_TRUE(cellShown(1, 2)) << "the other columns stay";
    wait(0.6f);
    EXPECT_FALSE(wasPosted("MSG_SPIN_ONE 2"));
    wait(0.2f);
    EXPECT_EQ(posts, (std::vector<std::string>{"MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_SPIN_ONE 2"}));
    EXPECT_EQ(controlBar->getChildByTag(100), nullptr);
    EXPECT_EQ(badges()[0], "1") << "the badge drops before the reel stops";
    EXPECT_EQ(controller->getBombCount(), 2) << "the owned count waits for the server";

    // Serves the re-spin's report. The server then holds 2 - 1 = 1 bomb, and its reply brings the
    // owned count down to the badge. The total bet of 0 shows that a re-spin costs only the bomb.
    runSession();
    EXPECT_EQ(reported("bombChange"), -1);
    EXPECT_EQ(reported("totalBet"), 0);
    EXPECT_EQ(controller->getBombCount(), 1);
    EXPECT_EQ(shownCounts(), serverCounts());
}

// The spin charges one wild spell and one boost, 3 to 2 each. The re-spin must not charge them
// again, which would leave 1, yet it keeps the boost's multiplier of 5.
TEST_F(BombSpellTest, the_respin_after_a_spin_with_the_wild_spell_and_boost_charges_only_the_bomb) {
    enterWithSpells({draws::noWin(), draws::noWin()}, 2, 3, 3);
    tap(controlBar->wildButton);
    tap(controlBar->boost5Button);
    spinSession();
    EXPECT_EQ(reported("wildSpellChange"), -1);
    EXPECT_EQ(reported("boost5Change"), -1);
    EXPECT_EQ(badges(), (std::vector<std::string>{"2", "2", "2"}));

    tap(controlBar->bombButton);
    tapAt(columnMiddle(1));
    runSession();
    EXPECT_EQ(reported("bombChange"), -1);
    EXPECT_EQ(reported("wildSpellChange"), 0);
    EXPECT_EQ(reported("boost5Change"), 0);
    EXPECT_EQ(PlayScreenState::spinResult->multiplier, 5) << "the boost the spin paid for";
    EXPECT_EQ(badges(), (std::vector<std::string>{"1", "2", "2"}));
    EXPECT_EQ(shownCounts(), serverCounts());
    EXPECT_EQ(serverCounts(), (std::vector<int>{1, 2, 2}));
}

struct RespinCase {
    const char* name;
    bool boostOnTheSpin;
    int multiplier;
};

// Both rounds play the same draws and differ only in when the boost is armed, so their wins can be
// compared directly.
TEST_F(BombSpellTest, the_respin_is_multiplied_only_by_a_boost_the_spin_paid_for) {
    // Reel 0 stops the A of the others from paying; the re-spin of column 0 brings A.
    const Window missing = {{"J", "J", "J"}, {"A", "A", "A"}, {"A", "A", "A"}, {"K", "K", "K"}, {"Q", "Q", "Q"}};
    // Only column 0 of this draw may land. Its A then joins the A of reels 1 and 2 from the first
    // draw; if the Q reels landed too, the A would have no neighbours.
    const Window respun = {{"A", "A", "A"}, {"Q", "Q", "Q"}, {"Q", "Q", "Q"}, {"Q", "Q", "Q"}, {"Q", "Q", "Q"}};
    const RespinCase cases[] = {
        {"the boost armed before the spin", true, 5},
        {"the boost armed after it", false, 1},
    };
    std::vector<long long> wins;
    for (const RespinCase& c : cases) {
        enterWithSpells({missing, respun}, 2, 0, 2);
        if (c.boostOnTheSpin) {
            tap(controlBar->boost5Button);
        }
        spinSession();
        if (!c.boostOnTheSpin) {
            tap(controlBar->boost5Button);
        }
        // The screen's multiplier is 5 in both rounds, so it cannot tell them apart; the one kept
        // in the spin's result can.
        ASSERT_EQ(PlayScreenState::multiplier, 5) << c.name;
        tap(controlBar->bombButton);
        tapAt(columnMiddle(0));
        runSession();
        EXPECT_EQ(PlayScreenState::spinResult->multiplier, c.multiplier) << c.name;
        // In the first round the spin has already paid for the boost, and in the second the boost
        // waits for a later spin, so neither re-spin charges one.
        EXPECT_EQ(reported("boost5Change"), 0) << c.name;
        wins.push_back(reported("winCoin"));
        EXPECT_EQ(shownCounts(), serverCounts()) << c.name;
    }
    // Without a win above 0 the comparison below would hold for two zeros and prove nothing.
    ASSERT_GT(wins[1], 0);
    EXPECT_EQ(wins[0], 5 * wins[1]);
}

TEST_F(BombSpellTest, a_refused_respin_gives_the_bomb_back_and_shows_the_column_again) {
    enterWithSpells({draws::noWin(), draws::noWin()}, 2, 0, 0);
    armAfterALosingSpin();
    watch({"MSG_SPIN_ABANDONED"});
    tapAt(columnMiddle(2));
    // Two seconds pass the 1.8 of the explosion, so the re-spin has begun and its report is still
    // unanswered.
    wait(2.0f);
    ASSERT_EQ(badges()[0], "1");
    // The reply is handed over in a frame of zero length; the full frame after it lets time move
    // on before the checks.
    answerReport(500);
    stepFrame(kFrame);
    EXPECT_TRUE(wasPosted("MSG_SPIN_ABANDONED"));
    EXPECT_EQ(PlayScreenState::spinState, 0);
    EXPECT_EQ(badges()[0], "2");
    // All four sprites are checked, not just the three the explosion hid, so the column must be
    // whole again.
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(cellShown(2, row)) << "row " << row;
    }
}

} // namespace
