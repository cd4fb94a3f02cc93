/*
 * Walks the tutorial of the control bar, in which one guide at a time darkens the screen around a
 * control and a set of flags remembers which step is due next. Showing a guide clears its own flag
 * and sets the next, and the end of a spin or a tap on the control moves the chain on. Tests read
 * the state as a caption plus a string of flags, and tap the pay-table button to learn whether a
 * guide is swallowing touches. The spell gift's show uses the same overlay but blocks nothing and
 * ends by time.
 */
#include "SpellFixture.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;

const char* const kCaptions[] = {"ic_guide_spin.png",  "ic_guide_spin_boost.png", "ic_guide_bomb.png",
                                 "ic_guide_bomb_animation.png", "ic_guide_boost.png", "ic_guide_boost_dis.png"};

class TutorialGuidesTest : public SpellFixture {
protected:
    void SetUp() override {
        SpellFixture::SetUp();
        watch({"MSG_SHOW_PAYTABLE", "MSG_SPIN"});
    }
    // The caption of the guide shown, or "none".
    std::string shownCaption() const {
        if (!controlBar->guideOverlay) {
            return "none";
        }
        // Tells a guide with none of the known captions apart from no guide at all, which gives
        // "none".
        std::string caption = "no caption";
        // The caption may hang on the overlay or on the clip, so both are searched. This relies on
        // guideClip being set whenever guideOverlay is.
        for (engine::Node* parent : {controlBar->guideOverlay, static_cast<engine::Node*>(controlBar->guideClip)}) {
            for (engine::Node* child : parent->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                for (const char* name : kCaptions) {
                    if (sprite && sprite->getPictureName() == name) {
                        caption = name;
                    }
                }
            }
        }
        return caption;
    }
    // The chain's flags: bomb guide due, bomb aim due, boost due, boost off due, spin after the boost.
    std::string flags() const {
        // One digit for each flag in the order listed, so "01000" means that the bomb's aim is the
        // next guide due.
        std::string text;
        for (bool flag : {controlBar->bombGuideDue, controlBar->bombAimGuideDue, controlBar->boostGuideDue,
                          controlBar->boostOffGuideDue, controlBar->spinGuideAfterBoost}) {
            text += flag ? '1' : '0';
        }
        return text;
    }
    std::pair<std::string, std::string> guideAndFlags() const { return {shownCaption(), flags()}; }
    // Whether a tap on the pay-table button reaches it.
    bool payTableReachable() {
        // Earlier posts are cleared so that only this tap counts. It is a real tap at the button's
        // place, which a guide lying over it can swallow.
        posts.clear();
        tap(controlBar->payTableItem);
        return wasPosted("MSG_SHOW_PAYTABLE");
    }
};

TEST_F(TutorialGuidesTest, the_chain_leads_from_spin_to_the_bomb_its_aim_the_boost_and_the_boost_off) {
    // Four draws for the four sessions below: three spins and the one that follows the bomb's aim.
    // The numbers after them are the bombs, wilds and boosts owned.
    enterWithSpells({draws::noWin(), draws::noWin(), draws::noWin(), draws::noWin()}, 2, 0, 2);
    using Row = std::pair<std::string, std::string>;
    std::vector<Row> rows;
    post("MSG_SHOW_SPIN_GUIDE");
    rows.push_back(guideAndFlags());
    EXPECT_EQ(controlBar->guideOverlay->getParent(), playScene->getChildByTag(104));
    EXPECT_EQ(controlBar->guideOverlay->getLocalZOrder(), 15);
    EXPECT_FALSE(payTableReachable()) << "outside the hole nothing is pressed";

    spinSession();
    rows.push_back(guideAndFlags());
    tap(controlBar->bombButton);
    rows.push_back(guideAndFlags());
    auto* aimLayout = dynamic_cast<engine::Layout*>(controlBar->bombAim->getChildren().at(0));
    EXPECT_EQ(aimLayout->getBackGroundColorType(), engine::Layout::BackGroundColorType::NONE)
        << "the guide brings the dimming";
    // In the glow but below the reels: neither the guide nor the aim goes.
    tapAt(Vec2(700, 220));
    EXPECT_TRUE(controlBar->bombAimShown);
    EXPECT_EQ(shownCaption(), "ic_guide_bomb_animation.png");
    // A tap on the reels takes the aim guide away at once, but the boost guide waits for the
    // session to end. That is why this row reads "none" with the boost still due.
    tapAt(Vec2(700, 564));
    rows.push_back(guideAndFlags());
    runSession();
    rows.push_back(guideAndFlags());
    tap(controlBar->boost5Button);
    rows.push_back(guideAndFlags());
    spinSession();
    rows.push_back(guideAndFlags());
    tap(controlBar->boost5Button);
    rows.push_back(guideAndFlags());
    spinSession();
    rows.push_back(guideAndFlags());

    // Follow one flag to see the rule: the spin guide sets the first, the bomb guide clears it and
    // sets the second, the aim guide clears that and sets the third. The boost guide sets two,
    // because both the spin guide and the switching off come after it: the first is used up by the
    // tap on the boost, the other by the next spin.
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"ic_guide_spin.png", "10000"},
                        {"ic_guide_bomb.png", "01000"},
                        {"ic_guide_bomb_animation.png", "00100"},
                        {"none", "00100"},
                        {"ic_guide_boost.png", "00011"},
                        {"ic_guide_spin_boost.png", "00010"},
                        {"ic_guide_boost_dis.png", "00000"},
                        {"none", "00000"},
                        {"none", "00000"},
                    }));
    EXPECT_EQ(PlayScreenState::multiplier, 1);
    // After all the steps the numbers on the badges must still agree with what the server holds.
    EXPECT_EQ(shownCounts(), serverCounts());
    EXPECT_TRUE(payTableReachable());
}

TEST_F(TutorialGuidesTest, touches_pass_in_the_glows_own_rectangle_whatever_its_scale) {
    enterWithSpells({draws::noWin()}, 2, 0, 2);
    controlBar->spinItem->setScale(0.5f);
    post("MSG_SHOW_SPIN_GUIDE");
    ASSERT_NE(controlBar->guideSpotlight, nullptr);
    EXPECT_FLOAT_EQ(controlBar->guideSpotlight->getScale(), 0.5f) << "scaled like the spin button";
    // The glow is 400 x 260 at the lower-right corner; scaled, it covers only 200 x 130.
    EXPECT_TRUE(controlBar->guideLetsThrough(Vec2(1600, 200)));
    // The glow's own rectangle starts at x = 1920 - 400 = 1520 and is 260 high. So 1500 lies 20
    // too far left and 270 lies 10 too high, while (1600, 200) passes although the scaled glow
    // does not cover it.
    EXPECT_FALSE(controlBar->guideLetsThrough(Vec2(1500, 200)));
    EXPECT_FALSE(controlBar->guideLetsThrough(Vec2(1600, 270)));
}

TEST_F(TutorialGuidesTest, a_new_guide_takes_the_place_of_the_one_shown_so_none_is_left_behind) {
    enterWithSpells({draws::noWin()}, 2, 0, 2);
    post("MSG_SHOW_SPIN_GUIDE");
    post("MSG_SHOW_SPIN_GUIDE");
    int guides = 0;
    for (engine::Node* child : playScene->getChildByTag(104)->getChildren()) {
        // Guides are recognised by their order of 15 in this node. One left behind would no longer
        // be reachable through guideOverlay, so the children are counted instead.
        guides += child->getLocalZOrder() == 15 ? 1 : 0;
    }
    EXPECT_EQ(guides, 1);
    // The spin brings up the bomb guide, which the gift's show then replaces. The 3.5 s wait
    // outlasts that show's three seconds, so any overlay still swallowing touches would be a
    // leftover.
    spinSession();
    post("MSG_SHOW_SPELLGIFT_GUIDE");
    runFor(3.5f);
    EXPECT_TRUE(payTableReachable()) << "after the spin and the gift's show, nothing swallows touches";
}

struct SkipCase {
    const char* name;
    Window draw;
    int bombs;
    int boosts;
    // The step the tutorial is at when the session ends.
    const char* due;
    bool boostArmed;
    std::string caption;
    std::string flagsAfter;
};

TEST_F(TutorialGuidesTest, a_step_whose_control_cannot_move_the_tutorial_on_is_skipped_and_swallows_nothing) {
    // A skipped step hands over to the next at once: a skipped bomb leads straight to the boost
    // guide with "00011". With no boost to use, the chain stops there and its flags are all clear.
    const SkipCase cases[] = {
        {"the bomb after a winning spin", draws::oneLine(), 2, 2, "bomb", false, "ic_guide_boost.png", "00011"},
        {"the bomb with none owned", draws::noWin(), 0, 2, "bomb", false, "ic_guide_boost.png", "00011"},
        {"the boost with none owned", draws::noWin(), 2, 0, "boost", false, "none", "00000"},
        {"switching off a boost the session used up", draws::noWin(), 2, 1, "boost off", true, "none", "00000"},
    };
    for (const SkipCase& c : cases) {
        enterWithSpells({c.draw}, c.bombs, 0, c.boosts);
        if (c.boostArmed) {
            tap(controlBar->boost5Button);
        }
        // Sets the step directly instead of walking the chain to it. Assigning all three also
        // clears whatever the previous case left, and doing so after the boost is armed keeps that
        // tap from changing them.
        controlBar->bombGuideDue = std::string(c.due) == "bomb";
        controlBar->boostGuideDue = std::string(c.due) == "boost";
        controlBar->boostOffGuideDue = std::string(c.due) == "boost off";
        spinSession();
        EXPECT_EQ(guideAndFlags(), std::make_pair(c.caption, c.flagsAfter)) << c.name;
        // A guide on screen would rightly block the pay table, so reaching it is asked only where
        // none should be shown.
        if (c.caption == "none") {
            EXPECT_TRUE(payTableReachable()) << c.name;
        }
    }
}

TEST_F(TutorialGuidesTest, a_guide_whose_glow_is_missing_or_whose_button_is_disabled_is_not_shown) {
    enterWithSpells({draws::noWin(), draws::noWin()}, 2, 0, 2);
    // With the reels turning, the spin button is disabled. The guide is then dropped and does not
    // start the chain either, hence the flags are still all zero.
    tap(controlBar->spinItem);
    post("MSG_SHOW_SPIN_GUIDE");
    EXPECT_EQ(guideAndFlags(), std::make_pair(std::string("none"), std::string("00000"))) << "the reels turn";
    runSession();

    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("ic_guide_spell_glow.png");
    // Set by hand because the refused spin guide above left nothing due. Both spell guides need
    // the removed glow, so the chain falls through the bomb and the boost to its end.
    controlBar->bombGuideDue = true;
    spinSession();
    EXPECT_EQ(guideAndFlags(), std::make_pair(std::string("none"), std::string("00000")))
        << "without the bomb's glow, the boost's is missing too";
    EXPECT_TRUE(payTableReachable());
}

TEST_F(TutorialGuidesTest, the_spell_gift_show_counts_the_gift_onto_the_badges_and_ends_after_three_seconds) {
    // Set before the scene is entered, since the badges have to read zero from the start even
    // though 5, 3 and 2 spells are owned.
    engine::UserDefault::getInstance()->setBoolForKey("show_gift_dlg", true);
    withPlayer(slots_kelvo::ValueMap{{"xp", 0}});
    enterWithSpells({draws::noWin()}, 5, 3, 2, "oz");
    ASSERT_EQ(badges(), (std::vector<std::string>{"0", "0", "0"}));
    post("MSG_SHOW_SPELLGIFT_GUIDE");
    ASSERT_NE(controlBar->guideOverlay, nullptr);
    EXPECT_EQ(controlBar->guideOverlay->getParent(), playScene->getChildByTag(104));
    const float panelTop = controlBar->getChildByTag(SlotsButtonLayer::TAG_SPELL_PANEL)->getPositionY();
    EXPECT_TRUE(controlBar->guideClip->isInStencil(Vec2(1830, panelTop - 376))) << "the panel's buttons";
    EXPECT_FALSE(controlBar->guideClip->isInStencil(Vec2(960, 564)));
    EXPECT_TRUE(payTableReachable()) << "the show blocks no touch";

    // The times are waits, not moments: the counts are read at 0.2, 0.6, 1.2 and 1.8 s. The badges
    // fill one after the other, bombs, then wilds, then boosts.
    const std::pair<float, std::vector<int>> timeline[] = {
        {0.2f, {0, 0, 0}}, {0.4f, {10, 0, 0}}, {0.6f, {10, 10, 0}}, {0.6f, {10, 10, 5}},
    };
    for (const auto& [seconds, counts] : timeline) {
        runFor(seconds);
        EXPECT_EQ(shownCounts(), counts);
    }
    runFor(1.1f);
    EXPECT_NE(controlBar->guideOverlay, nullptr) << "2.9 s in";
    runFor(0.2f);
    EXPECT_EQ(controlBar->guideOverlay, nullptr) << "3.1 s in";
    // The badges end on the gift's own amounts, 10, 10 and 5, not on those added to the spells
    // owned.
    EXPECT_EQ(badges(), (std::vector<std::string>{"10", "10", "5"}));
    EXPECT_EQ(std::vector<int>({controller->getBombCount(), controller->getWildCount(), controller->getBoost5Count()}),
              (std::vector<int>{5, 3, 2}))
        << "the owned counts are the server's";
}

} // namespace
