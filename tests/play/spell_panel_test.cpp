/*
 * Works the spell panel by taps and posted notifications and reads back its nodes, its badge
 * labels and the shared PlayScreenState. Each test enters the play screen through
 * enterWithSpells(), whose three numbers are the bombs, wild spells and boosts, before it touches
 * the control bar. The animation tests move time with runFor() and look at a value part of the way
 * and again at the end.
 */
#include "SpellFixture.h"

#include "engine/menu/Menu.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;

class SpellPanelTest : public SpellFixture {
protected:
    engine::Node* panel() const { return controlBar->getChildByTag(SlotsButtonLayer::TAG_SPELL_PANEL); }
    // The panel's button with `tag`.
    engine::Node* panelButton(int tag) const {
        // Relies on the menu being the panel's first child. A node added ahead of it would send
        // these lookups to the wrong parent.
        engine::Node* menu = panel()->getChildren().at(0);
        return menu->getChildByTag(tag);
    }
    // The upper edge of the reel window.
    static float reelTop() { return PlayScreenState::reelWindowOrigin.y + 1.5f * 220; }
};

TEST_F(SpellPanelTest, the_panel_is_built_open_at_the_right_edge_with_its_buttons_down_one_menu) {
    enterWithSpells({draws::noWin()}, 2, 3, 4);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), SlotsButtonLayer::BAR_Z);
    // The anchor makes the position the panel's top right corner, so sliding it out changes only
    // x.
    EXPECT_EQ(panel()->getAnchorPoint(), Vec2(1, 1));
    // The open button waits off the screen, 100 below the panel's top.
    EXPECT_EQ(panel()->getPosition(), Vec2(1920, reelTop()));
    EXPECT_EQ(controlBar->spellOpenButton->getPosition(), Vec2(1980, reelTop() - 100));
    // With its anchor on the right edge, the button at 1980 ends 60 past the line at 1920 where
    // the open panel's edge rests.
    EXPECT_EQ(controlBar->spellOpenButton->getAnchorPoint(), Vec2(1, 0.5f));

    const engine::Vector<engine::Node*>& items = panel()->getChildren().at(0)->getChildren();
    std::vector<int> tags;
    for (engine::Node* item : items) {
        tags.push_back(item->getTag());
    }
    // This is the order in the menu, not on the screen: 45 comes fourth here and yet sits highest,
    // at y 505. Comparing the whole list also catches an extra or a missing button.
    EXPECT_EQ(tags, (std::vector<int>{46, 47, 48, 45, 44, 42}));
    EXPECT_EQ(panelButton(45)->getPosition(), Vec2(164, 505));
    EXPECT_EQ(panelButton(46)->getPosition(), Vec2(164, 435));
    // The spell buttons are 435 - 307 = 128 apart: a button height of 120 and a sixth of the
    // 48-point badge.
    EXPECT_EQ(panelButton(47)->getPosition(), Vec2(164, 307));
    EXPECT_EQ(panelButton(48)->getPosition(), Vec2(164, 179));
    EXPECT_EQ(panelButton(44)->getPosition(), Vec2(164, 0));
    EXPECT_EQ(panelButton(42)->getPosition(), Vec2(40, 460));
    EXPECT_FALSE(controlBar->bombButton->isEnabled()) << "the bomb waits for a spin that won nothing";
    EXPECT_TRUE(controlBar->wildButton->isEnabled());

    for (engine::Sprite* badge : {controlBar->bombBadge, controlBar->wildBadge, controlBar->boost5Badge}) {
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getLocalZOrder(), 20);
        // An anchor of 0.9 lets a tenth of the badge stick out past the button's corner, 4.8
        // points of 48.
        EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.9f, 0.9f));
        EXPECT_EQ(badge->getPosition(), Vec2(150, 120)) << "the button's top-right corner";
    }
    // As a child of its button the badge moves with it, and its position counts from the button's
    // own corner.
    EXPECT_EQ(controlBar->bombBadge->getParent(), controlBar->bombButton);
    EXPECT_EQ(controlBar->bombCountLabel->getPosition(), Vec2(24, 24));
    EXPECT_EQ(badges(), (std::vector<std::string>{"2", "3", "4"}));
}

struct BadgeCase {
    const char* name;
    const char* machine;
    long long xp;
    bool giftShownBefore;
    std::vector<std::string> badges;
};

TEST_F(SpellPanelTest, the_badges_show_the_owned_counts_but_wait_at_zero_for_a_new_players_gift_on_oz) {
    const BadgeCase cases[] = {
        {"a player with experience", "ocean", 5000, false, {"12", "0", "100"}},
        {"a new player on oz", "oz", 0, false, {"0", "0", "0"}},
        {"a new player back on oz", "oz", 0, true, {"12", "0", "100"}},
        {"a new player on another machine", "ocean", 0, false, {"12", "0", "100"}},
    };
    for (const BadgeCase& c : cases) {
        // The stored flag means that the gift is still to be shown, hence the negation. It is set
        // before the screen is entered, as the badges are read right after.
        engine::UserDefault::getInstance()->setBoolForKey("show_gift_dlg", !c.giftShownBefore);
        withPlayer(slots_kelvo::ValueMap{{"xp", c.xp}});
        enterWithSpells({draws::noWin()}, 12, 0, 100, c.machine);
        EXPECT_EQ(badges(), c.badges) << c.name;
        EXPECT_FLOAT_EQ(controlBar->bombCountLabel->getScale(), c.badges[0] == "0" ? 1.0f : 0.8f) << c.name;
    }
}

TEST_F(SpellPanelTest, a_gain_pops_its_badge_and_shows_the_new_count_at_the_top_of_the_pop) {
    // Nine bombs are chosen so that a gain of one crosses from one digit to two and the label's
    // scale has to change.
    enterWithSpells({draws::noWin()}, 9, 3, 4);
    engine::Sprite* badge = controlBar->bombBadge;
    post("MSG_UPDATE_BOMB_COUNT", static_cast<engine::Ref*>(nullptr));
    EXPECT_EQ(badge->getNumberOfRunningActions(), 0u) << "no gain, no pop";

    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_BOMB_COUNT", 1);
    // The shared count and the label's scale change at once, while the label's text waits for the
    // top of the pop.
    EXPECT_EQ(PlayScreenState::bombCount, 10);
    EXPECT_FLOAT_EQ(controlBar->bombCountLabel->getScale(), 0.8f) << "two digits";
    runFor(0.25f);
    EXPECT_EQ(controlBar->bombCountLabel->getString(), "9") << "on its way up";
    EXPECT_GT(badge->getScale(), 1.5f);
    runFor(0.1f);
    EXPECT_EQ(controlBar->bombCountLabel->getString(), "10") << "at the top";
    runFor(0.35f);
    EXPECT_FLOAT_EQ(badge->getScale(), 1.0f);

    // A second gain in the middle of a pop: the badge still comes back to its size.
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_BOMB_COUNT", 90);
    // At 0.4 s the text has changed but the badge is still enlarged. A pop that took the current
    // scale for the resting one would leave the badge too large. The count ends at 10 + 90 + 5 =
    // 105, three digits, so the label's scale is 0.5.
    runFor(0.4f);
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_BOMB_COUNT", 5);
    runFor(1.0f);
    EXPECT_FLOAT_EQ(badge->getScale(), 1.0f);
    EXPECT_EQ(controlBar->bombCountLabel->getString(), "105");
    EXPECT_FLOAT_EQ(controlBar->bombCountLabel->getScale(), 0.5f);
    EXPECT_EQ(controller->getBombCount(), 9) << "only what the badge shows";
}

struct PressCase {
    const char* name;
    int tag;
    bool autoSpin;
    std::vector<std::string> posted;
};

TEST_F(SpellPanelTest, a_spell_pressed_with_none_owned_opens_the_spell_shop_on_its_tab) {
    enterWithSpells({draws::noWin()}, 0, 0, 0);
    // The bomb is enabled only after a spin that won nothing, so one such spin has to be played
    // before its button can be tapped.
    spinSession();
    ASSERT_TRUE(controlBar->bombButton->isEnabled());
    watch({"MSG_SHOW_SPELLSHOP", "MSG_SHOW_SPELLINFO", "MSG_SPIN"});
    const PressCase cases[] = {
        {"bomb", 46, false, {"MSG_SHOW_SPELLSHOP 10002"}},
        {"bomb during auto-spin", 46, true, {"MSG_SHOW_SPELLSHOP 10002"}},
        {"wild spell", 47, false, {"MSG_SHOW_SPELLSHOP 10009"}},
        {"boost", 48, false, {"MSG_SHOW_SPELLSHOP 10004"}},
        {"buy", 45, false, {"MSG_SHOW_SPELLSHOP"}},
        {"information", 44, false, {"MSG_SHOW_SPELLINFO"}},
    };
    for (const PressCase& c : cases) {
        PlayScreenState::autoSpin = c.autoSpin;
        // The posts are compared as a whole list, so those of the row before must go first. An
        // unexpected MSG_SPIN would fail the row too.
        posts.clear();
        tap(panelButton(c.tag));
        EXPECT_EQ(posts, c.posted) << c.name;
        EXPECT_FALSE(controlBar->bombAimShown) << c.name;
        EXPECT_FALSE(PlayScreenState::wildSpellArmed) << c.name;
        EXPECT_EQ(PlayScreenState::multiplier, 1) << c.name;
    }
}

TEST_F(SpellPanelTest, with_spells_owned_the_boost_switches_and_the_bomb_waits_out_auto_spin) {
    enterWithSpells({draws::noWin()}, 1, 1, 1);
    // Without this losing spin the bomb would be disabled anyway, and the missing aim below would
    // say nothing about auto-spin.
    spinSession();
    PlayScreenState::autoSpin = true;
    tap(controlBar->bombButton);
    EXPECT_FALSE(controlBar->bombAimShown) << "no bomb during auto-spin";
    EXPECT_EQ(controlBar->bombAim, nullptr);
    tap(controlBar->boost5Button);
    EXPECT_EQ(PlayScreenState::multiplier, 5) << "the boost switches between auto spins";
    PlayScreenState::autoSpin = false;
    tap(controlBar->boost5Button);
    EXPECT_EQ(PlayScreenState::multiplier, 1) << "off at once, before the next spin";
}

TEST_F(SpellPanelTest, closing_slides_the_panel_out_and_the_open_button_in_and_opening_brings_it_back) {
    enterWithSpells({draws::noWin()}, 1, 1, 1);
    tap(controlBar->boost5Button);
    // Leaves time for movement started by the boost to end, because the icon's position read next
    // must still hold after the panel has closed.
    runFor(1.5f);
    const Vec2 iconAt = controlBar->boostIcon->getPosition();

    tap(panelButton(SlotsButtonLayer::TAG_CLOSE_SPELLS));
    runFor(0.25f);
    EXPECT_GT(panel()->getPositionX(), 1920) << "on its way out";
    runFor(0.3f);
    // The panel moves out by its own width: 1920 + 260 = 2180. Only after that is the open button
    // checked at 1920.
    EXPECT_FLOAT_EQ(panel()->getPositionX(), 2180);
    runFor(0.25f);
    EXPECT_TRUE(controlBar->spellOpenButton->isVisible());
    EXPECT_EQ(controlBar->spellOpenButton->getPosition(), Vec2(1920, reelTop() - 100));
    // The spells stay as they are.
    EXPECT_EQ(PlayScreenState::multiplier, 5);
    EXPECT_EQ(controlBar->boostIcon->getPosition(), iconAt);

    tap(controlBar->spellOpenButton);
    // Opening hides the button and puts it back at 1980 at once, with no time run in between. Only
    // the panel's way back takes time.
    EXPECT_FALSE(controlBar->spellOpenButton->isVisible());
    EXPECT_EQ(controlBar->spellOpenButton->getPosition(), Vec2(1980, reelTop() - 100));
    runFor(0.55f);
    EXPECT_FLOAT_EQ(panel()->getPositionX(), 1920);
}

} // namespace
