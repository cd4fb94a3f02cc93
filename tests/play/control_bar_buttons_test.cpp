/*
 * Presses the control bar's buttons and checks the messages they post, the bet figures on the
 * labels and the press sound. SetUp puts a watch on a fixed list of messages, and a test clears
 * `posted` before each press so that it holds that press alone. The spell buttons are tried by
 * calling the layer's callback with a tagged item, and the lobby button by installing a recording
 * action in the loading flow.
 */
#include "ControlBarFixture.h"

#include "app/LoadingFlow.h"
#include "engine/menu/MenuItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;

// Only messages named here are put under watch by this class; a button that posts a new one needs
// its name added, or the tests won't notice it.
const char* const kWatched[] = {"MSG_SPIN",           "MSG_SHOW_PAYTABLE", "MSG_SHOW_COINSHOP", "MSG_SHOW_SETTINGS_DLG",
                                "MSG_SHOW_SPELLINFO", "MSG_SHOW_SPELLSHOP"};

class ControlBarButtonsTest : public ControlBarFixture {
protected:
    void SetUp() override {
        ControlBarFixture::SetUp();
        for (const char* name : kWatched) {
            watch({name});
        }
    }

    // How often the press sound played, as every press plays it.
    static int pressSounds() {
        // Looks through the whole audio log and matches an entry by its beginning and its tail,
        // whatever stands between. The count is a running total, so callers compare it with their
        // own.
        const auto& calls = audio()->getCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("playEffect ", 0) == 0 &&
                   call.find(" press_button.mp3 loop=0 pitch=1 pan=0 gain=1") != std::string::npos;
        }));
    }
};

struct PressCase {
    const char* name;
    // A function instead of a pointer, so that the table can name a member of whichever layer it
    // is given.
    std::function<engine::Node*(SlotsButtonLayer*)> button;
    bool autoSpin;
    std::vector<std::string> posted;
    // Bet, lines and total bet as the labels show them afterwards.
    std::vector<std::string> labels;
};

TEST_F(ControlBarButtonsTest, each_button_of_the_bar_does_its_own_action) {
    SlotsButtonLayer* layer = enter("vegas");
    // Every case starts from a bet of 500 on 20 lines, 10,000 in all. The bet button goes one step
    // up to 1,000, max bet goes to 2,000 and spins, and the lines button goes on from 20 to 1,
    // which leaves a total of 500. During auto-spin max bet changes nothing and posts nothing.
    const PressCase cases[] = {
        {"spin", [](SlotsButtonLayer* l) { return l->spinItem; }, false, {"MSG_SPIN"}, {"500", "20", "10,000"}},
        {"max bet", [](SlotsButtonLayer* l) { return l->maxBetItem; }, false, {"MSG_SPIN"}, {"2,000", "20", "40,000"}},
        {"max bet during auto-spin",
         [](SlotsButtonLayer* l) { return l->maxBetItem; },
         true,
         {},
         {"500", "20", "10,000"}},
        {"bet", [](SlotsButtonLayer* l) { return l->betItem; }, false, {}, {"1,000", "20", "20,000"}},
        {"lines", [](SlotsButtonLayer* l) { return l->linesItem; }, false, {}, {"500", "1", "500"}},
        {"pay table",
         [](SlotsButtonLayer* l) { return l->payTableItem; },
         false,
         {"MSG_SHOW_PAYTABLE"},
         {"500", "20", "10,000"}},
        {"coin shop",
         [](SlotsButtonLayer* l) { return l->coinShopItem; },
         false,
         {"MSG_SHOW_COINSHOP playscene"},
         {"500", "20", "10,000"}},
        {"settings",
         [](SlotsButtonLayer* l) { return l->settingsItem; },
         false,
         {"MSG_SHOW_SETTINGS_DLG"},
         {"500", "20", "10,000"}},
    };
    int sounds = 0;
    for (const PressCase& c : cases) {
        // The presses change the bet and the line count, so both are put back and the labels
        // redrawn before each case.
        controller->setBetIndex(2);
        controller->getConfig()->lineCount = 20;
        layer->updateBetLabel();
        layer->updateLineLabel();
        layer->updateTbetLabel();
        PlayScreenState::autoSpin = c.autoSpin;
        posted.clear();
        press(c.button(layer));
        input.stepFrames(1);
        EXPECT_EQ(posted, c.posted) << c.name;
        EXPECT_EQ((std::vector<std::string>{layer->betLabel->getString(), layer->linesLabel->getString(),
                                            layer->totalBetLabel->getString()}),
                  c.labels)
            << c.name;
        EXPECT_EQ(pressSounds(), ++sounds) << c.name << ": every press plays the press sound";
    }
}

TEST_F(ControlBarButtonsTest, the_spin_button_stops_auto_spin_instead_of_spinning) {
    SlotsButtonLayer* layer = enter("vegas");
    PlayScreenState::autoSpin = true;
    press(layer->spinItem);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(PlayScreenState::autoSpin);
    // Stopping auto-spin also has to leave the spin music playing.
    EXPECT_EQ(audio()->getMusic(), "spin.mp3");
}

struct SpellCase {
    int tag;
    std::string player;
    std::vector<std::string> posted;
};

TEST_F(ControlBarButtonsTest, a_spell_button_with_none_left_opens_the_spell_shop_on_its_tab) {
    SlotsButtonLayer* layer = enter("vegas");
    // Tags 46, 47 and 48 open the shop on their own tab only when the player has none of the
    // spell, and post nothing when some are left. Tag 45 opens the shop either way, without naming
    // a tab.
    const SpellCase cases[] = {
        {44, "none", {"MSG_SHOW_SPELLINFO"}},
        {45, "none", {"MSG_SHOW_SPELLSHOP"}},
        {46, "none", {"MSG_SHOW_SPELLSHOP 10002"}},
        {47, "none", {"MSG_SHOW_SPELLSHOP 10009"}},
        {48, "none", {"MSG_SHOW_SPELLSHOP 10004"}},
        {46, "owned", {}},
        {47, "owned", {}},
        {48, "owned", {}},
        {45, "owned", {"MSG_SHOW_SPELLSHOP"}},
    };
    for (const SpellCase& c : cases) {
        const int owned = c.player == "owned" ? 3 : 0;
        withPlayer(slots_kelvo::ValueMap{{"bomb", owned}, {"wildSpell", owned}, {"boost5", owned}});
        // The callback goes by the tag alone, so a bare item stands in for the real button.
        engine::MenuItem* button = engine::MenuItem::create();
        button->setTag(c.tag);
        posted.clear();
        layer->btnCallback(button);
        EXPECT_EQ(posted, c.posted) << "tag " << c.tag << ", spells " << c.player;
    }
}

TEST_F(ControlBarButtonsTest, the_lobby_button_leaves_the_machine_and_loads_the_lobby_with_its_value) {
    std::vector<std::string> calls;
    slots_kelvo::LoadingFlow::Actions flow;
    // Notes whether `quitting` was already set at the moment of the call, so the one string also
    // proves that the machine is left before the lobby is asked for.
    flow.goToLobby = [&calls](int lobbyValue, slots_kelvo::SlotTheme* theme, slots_kelvo::PendingAction action) {
        calls.push_back("goToLobby " + std::to_string(lobbyValue) + " " + (theme ? theme->tag : "none") + " " +
                        std::to_string(action) + (PlayScreenState::quitting ? " after leaving" : ""));
    };
    slots_kelvo::LoadingFlow::install(flow);
    ASSERT_TRUE(load("vegas"));
    PlayScreenState::theme = machines.back();
    PlayScreenState::lobbyValue = 7;
    playSceneWithBar();
    press(bar->lobbyItem);
    EXPECT_EQ(calls, std::vector<std::string>{"goToLobby 7 none 0 after leaving"});
    // The installed action refers to the local `calls`, so it is replaced before that list goes
    // out of scope.
    slots_kelvo::LoadingFlow::install({});
}

} // namespace
