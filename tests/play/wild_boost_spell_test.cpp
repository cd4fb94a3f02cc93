/*
 * Arms the wild spell and the boost by tapping their buttons in a running play scene, then checks
 * the reels, the bar and the reports sent to the server. enterWithSpells sets the scripted draws
 * and the owned bombs, wild spells and boosts, in that order. A spin session then sends its
 * reports, from which chargesSince reads what was spent, and the badges are compared with the
 * server's counts. The place in library.sent has to be noted before a session, because the reports
 * of earlier ones stay in the list.
 */
#include "SpellFixture.h"

#include "engine/armature/Armature.h"
#include "play/SymbolSprite.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;
using slots_kelvo::SymbolSprite;

// Three scatters off reel 0, which the wild spell fills: two free spins.
Window scattersOffReelZero() {
    return {{"J", "J", "J"}, {"Q", "Scatter", "Q"}, {"Scatter", "K", "K"}, {"J", "J", "Scatter"}, {"Q", "Q", "Q"}};
}

class WildBoostSpellTest : public SpellFixture {
protected:
    // The sprites lie in one flat list with four to a column, so 0 to 3 are column 0 and 4 is the
    // first of column 1. An index past the end throws.
    static SymbolSprite* cell(size_t index) { return PlayScreenState::reelSprites.at(index); }
    // Whether column 0's four cells are all hidden for good.
    static bool columnZeroCovered() {
        for (size_t i = 0; i < 4; ++i) {
            // Being invisible is not enough, since a symbol's animation may show it again.
            // stayHidden is what keeps the cell covered, so both are required.
            if (cell(i)->isVisible() || !cell(i)->stayHidden) {
                return false;
            }
        }
        return true;
    }
    // The wild spell and boost changes of the reports sent since `from`.
    std::vector<std::pair<long long, long long>> chargesSince(size_t from) const {
        std::vector<std::pair<long long, long long>> charges;
        for (size_t place : sentOn(kUpdateRoute)) {
            // Places index library.sent, so a size noted before a session marks its first report.
            // Reports from before that are left out.
            if (place >= from) {
                charges.emplace_back(sentValue(place, "wildSpellChange"), sentValue(place, "boost5Change"));
            }
        }
        return charges;
    }
    static std::string pictureOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // A node that is not a sprite gives an empty name, so it can be compared with a picture
        // name without a check of its own.
        return sprite ? sprite->getPictureName() : std::string();
    }
    static std::string movementOn(engine::Node* parent, int tag) {
        auto* armature = dynamic_cast<engine::Armature*>(parent->getChildByTag(tag));
        // "none" stands for no armature under the tag, which is how the tests see that a button's
        // animation has been removed.
        return armature ? armature->getAnimation()->getCurrentMovementID() : "none";
    }
};

TEST_F(WildBoostSpellTest, arming_the_wild_spell_covers_column_zero_for_good_and_disarming_shows_it_again) {
    enterWithSpells({draws::noWin()}, 0, 2, 0);
    watch({"MSG_SHOW_WILDSPELL_ANIMATION", "MSG_REMOVE_WILDSPELL_ANIMATION", "MSG_STOP_DRAW_LINE"});
    tap(controlBar->wildButton);
    EXPECT_TRUE(PlayScreenState::wildSpellArmed);
    EXPECT_EQ(posts, (std::vector<std::string>{"MSG_SHOW_WILDSPELL_ANIMATION", "MSG_STOP_DRAW_LINE"}));
    EXPECT_TRUE(columnZeroCovered());
    EXPECT_TRUE(cell(4)->isVisible() && !cell(4)->stayHidden) << "column 1 is not the spell's";
    EXPECT_EQ(movementOn(controlBar->wildButton, SlotsButtonLayer::TAG_WILD_ANIMATION), "wildspell");
    // A symbol animation that ends on a covered cell leaves it covered.
    cell(2)->stopSymbolAction();
    EXPECT_FALSE(cell(2)->isVisible());

    posts.clear();
    tap(controlBar->wildButton);
    EXPECT_FALSE(PlayScreenState::wildSpellArmed);
    EXPECT_EQ(posts, (std::vector<std::string>{"MSG_REMOVE_WILDSPELL_ANIMATION", "MSG_STOP_DRAW_LINE"}));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(cell(i)->isVisible()) << "cell " << i;
        EXPECT_FALSE(cell(i)->stayHidden) << "cell " << i;
    }
    EXPECT_EQ(movementOn(controlBar->wildButton, SlotsButtonLayer::TAG_WILD_ANIMATION), "none");
}

TEST_F(WildBoostSpellTest, the_boost_flies_its_icon_beside_the_win_panel_which_wears_the_x5_mark) {
    enterWithSpells({draws::noWin()}, 0, 0, 2);
    tap(controlBar->boost5Button);
    EXPECT_EQ(PlayScreenState::multiplier, 5);
    engine::Sprite* icon = controlBar->boostIcon;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), controlBar);
    EXPECT_EQ(icon->getLocalZOrder(), SlotsButtonLayer::BAR_Z);
    const engine::Node* panel = controlBar->getChildByTag(SlotsButtonLayer::TAG_SPELL_PANEL);
    // From 20 above the boost button's bottom, in the middle of the panel.
    EXPECT_EQ(icon->getPosition(), Vec2(1790, panel->getPositionY() - 560 + 179 - 120 + 20));

    // Three moments of one movement are looked at: at 0.55 s the icon has arrived, at 0.85 s it is
    // swollen beyond 1.4, and at 1.25 s it is back at its own size with the mark on the panel.
    runFor(0.55f);
    engine::Sprite* win = controlBar->winPanel;
    EXPECT_EQ(icon->getPosition(), Vec2(win->getPositionX() - 400 - 20, 84 + 20)) << "20 left of the win panel";
    runFor(0.3f);
    EXPECT_GT(icon->getScale(), 1.4f);
    runFor(0.4f);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    auto* mark = dynamic_cast<engine::Armature*>(win->getChildByTag(SlotsButtonLayer::TAG_BOOST_MARK));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(mark->getPosition(), Vec2(200, 115));
    EXPECT_EQ(movementOn(controlBar->boost5Button, SlotsButtonLayer::TAG_BOOST_ANIMATION), "boost5");

    tap(controlBar->boost5Button);
    EXPECT_EQ(PlayScreenState::multiplier, 1);
    EXPECT_EQ(controlBar->boostIcon, nullptr);
    // A cleared boostIcon pointer does not prove that the sprite is gone, so the bar's children
    // are searched for its picture as well.
    for (engine::Node* child : controlBar->getChildren()) {
        EXPECT_NE(pictureOf(child), "ic_boost5.png") << "the icon left the bar";
    }
    EXPECT_EQ(win->getChildByTag(SlotsButtonLayer::TAG_BOOST_MARK), nullptr);
    EXPECT_EQ(movementOn(controlBar->boost5Button, SlotsButtonLayer::TAG_BOOST_ANIMATION), "none");
}

struct ChargeCase {
    const char* name;
    // One window is used up by each spin, free ones included. The case with two free spins
    // therefore lists four: the paid spin, its two free spins and the next paid spin.
    std::vector<Window> draws;
    int wildSpells;
    int boosts;
    // The wild spell and boost changes of the session's reports.
    std::vector<std::pair<long long, long long>> charged;
    // Wild and boost badges afterwards, the multiplier and whether column 0 stays covered.
    std::vector<std::string> badgesAfter;
    int multiplierAfter;
    bool coveredAfter;
    // The next spin's changes and whether column 0 is covered after it.
    std::pair<long long, long long> nextCharged;
    bool coveredAfterNext;
};

TEST_F(WildBoostSpellTest, a_session_charges_each_armed_spell_once_and_the_badges_step_down_with_the_server) {
    // A spent spell is reported as -1 and an unspent one as 0. With 3 and 3 owned, the paid spin
    // reports -1 for both and the badges show 2 and 2, while free spins report 0 and 0. After the
    // last boost the multiplier falls to 1 at once. After the last wild spell column 0 stays
    // covered until the next spin, which reports 0 for it and uncovers the column.
    const ChargeCase cases[] = {
        {"a paid spin",
         {draws::noWin(), draws::noWin()},
         3, 3,
         {{-1, -1}},
         {"2", "2"}, 5, true,
         {-1, -1}, true},
        {"a paid spin and the two free spins it won",
         {scattersOffReelZero(), draws::noWin(), draws::noWin(), draws::noWin()},
         3, 3,
         {{-1, -1}, {0, 0}, {0, 0}},
         {"2", "2"}, 5, true,
         {-1, -1}, true},
        {"the last boost",
         {draws::noWin(), draws::noWin()},
         3, 1,
         {{-1, -1}},
         {"2", "0"}, 1, true,
         {-1, 0}, true},
        {"the last wild spell",
         {draws::noWin(), draws::noWin()},
         1, 3,
         {{-1, -1}},
         {"0", "2"}, 5, true,
         {0, -1}, false},
    };
    for (const ChargeCase& c : cases) {
        enterWithSpells(c.draws, 0, c.wildSpells, c.boosts);
        tap(controlBar->wildButton);
        tap(controlBar->boost5Button);
        // Taken after both taps, so nothing sent while arming can count as a report of the
        // session.
        size_t from = library.sent.size();
        spinSession();
        EXPECT_EQ(chargesSince(from), c.charged) << c.name;
        // Badge 0 is the bombs, which these cases leave alone, so just the wild and boost badges
        // are compared.
        EXPECT_EQ((std::vector<std::string>{badges()[1], badges()[2]}), c.badgesAfter) << c.name;
        EXPECT_EQ(shownCounts(), serverCounts()) << c.name;
        EXPECT_EQ(PlayScreenState::multiplier, c.multiplierAfter) << c.name;
        EXPECT_EQ(controlBar->boostIcon != nullptr, c.multiplierAfter == 5) << c.name;
        EXPECT_EQ(columnZeroCovered(), c.coveredAfter) << c.name << ": the wild spell stays armed";

        from = library.sent.size();
        spinSession();
        // The new value of from leaves the first session out, so front() is the report of the next
        // paid spin.
        EXPECT_EQ(chargesSince(from).front(), c.nextCharged) << c.name << ", next spin";
        EXPECT_EQ(columnZeroCovered(), c.coveredAfterNext) << c.name << ", next spin";
        EXPECT_EQ(shownCounts(), serverCounts()) << c.name << ", next spin";
    }
}

TEST_F(WildBoostSpellTest, a_reply_outside_a_session_brings_the_badges_to_the_owned_counts_a_frame_later) {
    enterWithSpells({draws::noWin()}, 5, 3, 2);
    // A purchase: the server holds two bombs more and the shop announces them.
    controller->parseUploadSpinResultCallbackData(slots_kelvo::ValueMap{{"bomb", 7}});
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_BOMB_COUNT", 2);
    // A reply that lowers a count with no gain to announce.
    controller->parseUploadSpinResultCallbackData(slots_kelvo::ValueMap{{"wildSpell", 1}});
    EXPECT_EQ(badges()[1], "3") << "not before the next frame";
    runFor(1.0f);
    EXPECT_EQ(badges(), (std::vector<std::string>{"7", "1", "2"}));
    EXPECT_EQ(shownCounts(), (std::vector<int>{7, 1, 2}));

    // A gain without a reply (the gift's show) stays on the badge until the session ends.
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_BOOST5_COUNT", 5);
    runFor(1.0f);
    EXPECT_EQ(badges()[2], "7");
    ownedBombs = 7;
    ownedWildSpells = 1;
    spinSession();
    EXPECT_EQ(badges(), (std::vector<std::string>{"7", "1", "2"}));
}

} // namespace
