/*
 * Checks which fields of the shared PlayScreenState each stage of a play scene's life writes, and
 * which it leaves alone. The whole state is turned into named text fields. A stage starts from
 * recognisable junk values, runs, and is then compared with a snapshot taken beforehand and edited
 * to hold just the changes that stage should make. The first values are checked in a child
 * process, because the state is static and other tests alter it. Two further tests cover quitting
 * with a live room and the order of the cells in reelSprites.
 */
#include "PlaySceneFixture.h"

#include "core/SpinResult.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"
#include "server/SlotsKelvoClient.h"
#include "state/Gift.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using slots_kelvo::PlayScene;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotTheme;

// Every field of the shared state, as text, by name.
using Snapshot = std::vector<std::pair<std::string, std::string>>;

// Streams the value with default formatting, so a bool reads "0" or "1" and a whole float such as
// 253.0 reads "253". The expected strings in the tests rely on both.
template <class T>
std::string text(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
// Vec2 and Size go through these non-template overloads, which give "1,2" for a point and "9x10"
// for a size.
std::string text(const Vec2& point) { return text(point.x) + "," + text(point.y); }
std::string text(const Size& size) { return text(size.width) + "x" + text(size.height); }

// The order of the entries matters: differences() pairs two snapshots by index, so the list of
// first values in the start test must follow the same order. A field added here has to be added
// there too.
Snapshot snapshot() {
    return {
        {"reelSprites", text(PlayScreenState::reelSprites.size())},
        {"coinFlyFrom", text(PlayScreenState::coinFlyFrom)},
        {"coinFlyTo", text(PlayScreenState::coinFlyTo)},
        {"expFlyFrom", text(PlayScreenState::expFlyFrom)},
        {"expFlyTo", text(PlayScreenState::expFlyTo)},
        {"reelWindowSize", text(PlayScreenState::reelWindowSize)},
        {"reelWindowOrigin", text(PlayScreenState::reelWindowOrigin)},
        {"sessionWin", text(PlayScreenState::sessionWin)},
        {"shownCoins", text(PlayScreenState::shownCoins)},
        {"targetCoins", text(PlayScreenState::targetCoins)},
        {"shownLevel", text(PlayScreenState::shownLevel)},
        {"shownExp", text(PlayScreenState::shownExp)},
        {"bombCount", text(PlayScreenState::bombCount)},
        {"wildCount", text(PlayScreenState::wildCount)},
        {"boost5Count", text(PlayScreenState::boost5Count)},
        {"multiplier", text(PlayScreenState::multiplier)},
        {"wildSpellArmed", text(PlayScreenState::wildSpellArmed)},
        {"quitting", text(PlayScreenState::quitting)},
        {"theme", PlayScreenState::theme ? text(static_cast<const void*>(PlayScreenState::theme)) : "null"},
        {"lobbyValue", text(PlayScreenState::lobbyValue)},
        {"spinState", text(PlayScreenState::spinState)},
        {"spinResult", PlayScreenState::spinResult ? "set" : "null"},
        {"reelFrameSize", text(PlayScreenState::reelFrameSize)},
        {"symbolSize", text(PlayScreenState::symbolSize)},
        {"freeSpinsWon", text(PlayScreenState::freeSpinsWon)},
        {"levelupShowing", text(PlayScreenState::levelupShowing)},
        {"autoSpin", text(PlayScreenState::autoSpin)},
    };
}

// Changes one expected value by name. An unknown name fails the test instead of leaving the
// expectation silently unchanged.
void set(Snapshot& state, const std::string& field, const std::string& value) {
    for (auto& entry : state) {
        if (entry.first == field) {
            entry.second = value;
            return;
        }
    }
    ADD_FAILURE() << "no field " << field;
}

// "field: expected -> actual" for every field that differs, except `unchecked`.
std::string differences(const Snapshot& expected, const Snapshot& actual, const std::set<std::string>& unchecked) {
    std::string found;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Names are read from `expected` only, and `actual` must have at least as many entries,
        // since it is indexed without a check.
        if (!unchecked.count(expected[i].first) && expected[i].second != actual[i].second) {
            found += expected[i].first + ": " + expected[i].second + " -> " + actual[i].second + "\n";
        }
    }
    return found;
}

// The process's first values, before anything touched the state. In a
// process of its own: the other tests of this program change them.
TEST(PlayScreenStateAtStart, every_field_holds_its_first_value_and_the_multiplier_is_0_until_a_machine_opens) {
    // The threadsafe style starts the test program afresh for the child, which then runs just this
    // test. A plain fork would inherit whatever state the earlier tests had left behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 when nothing differs. The differences go to
    // stderr, which gtest prints when the expectation fails.
    EXPECT_EXIT(
        {
            const std::string found = differences(
                {{"reelSprites", "0"},     {"coinFlyFrom", "0,0"},    {"coinFlyTo", "0,0"},
                 {"expFlyFrom", "0,0"},    {"expFlyTo", "0,0"},       {"reelWindowSize", "0x0"},
                 {"reelWindowOrigin", "0,0"}, {"sessionWin", "0"},    {"shownCoins", "0"},
                 {"targetCoins", "0"},     {"shownLevel", "0"},       {"shownExp", "0"},
                 {"bombCount", "0"},       {"wildCount", "0"},        {"boost5Count", "0"},
                 {"multiplier", "0"},      {"wildSpellArmed", "0"},   {"quitting", "0"},
                 {"theme", "null"},        {"lobbyValue", "0"},       {"spinState", "0"},
                 {"spinResult", "null"},   {"reelFrameSize", "0x0"},  {"symbolSize", "0x0"},
                 {"freeSpinsWon", "0"},    {"levelupShowing", "0"},   {"autoSpin", "0"}},
                snapshot(), {});
            std::fputs(found.c_str(), stderr);
            std::exit(found.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class PlayScreenStateTest : public PlaySceneFixture {
protected:
    void TearDown() override {
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        PlaySceneFixture::TearDown();
    }

    // Values no stage writes, so that what a stage leaves alone shows.
    void dirty(SlotTheme* theme) {
        // The numbers mostly differ from field to field, so a value written to the wrong field
        // shows as well. reelSprites is not touched here: its expected size is the one found
        // before the stage, unless the stage's changes set it.
        PlayScreenState::coinFlyFrom = Vec2(1, 2);
        PlayScreenState::coinFlyTo = Vec2(3, 4);
        PlayScreenState::expFlyFrom = Vec2(5, 6);
        PlayScreenState::expFlyTo = Vec2(7, 8);
        PlayScreenState::reelWindowSize = Size(9, 10);
        PlayScreenState::reelWindowOrigin = Vec2(11, 12);
        PlayScreenState::sessionWin = 13;
        PlayScreenState::shownCoins = 14;
        PlayScreenState::targetCoins = 15;
        PlayScreenState::shownLevel = 16;
        PlayScreenState::shownExp = 17;
        PlayScreenState::bombCount = 18;
        PlayScreenState::wildCount = 19;
        PlayScreenState::boost5Count = 20;
        PlayScreenState::multiplier = 5;
        PlayScreenState::wildSpellArmed = true;
        PlayScreenState::quitting = true;
        PlayScreenState::theme = theme;
        PlayScreenState::lobbyValue = 21;
        PlayScreenState::spinState = 2;
        // The state takes a reference of its own here, beside the one the fixture holds.
        PlayScreenState::keepSpinResult(result);
        PlayScreenState::reelFrameSize = Size(22, 23);
        PlayScreenState::symbolSize = Size(24, 25);
        PlayScreenState::freeSpinsWon = 26;
        PlayScreenState::levelupShowing = true;
        PlayScreenState::autoSpin = true;
    }

    // What building any play scene writes, shared by the three stages that build one. The sizes
    // are those of the phone layout: five columns of 253 make the window 1265 wide and three rows
    // of 220 make it 660 high.
    static void playScreenResets(Snapshot& state) {
        for (const char* zero : {"sessionWin", "shownCoins", "targetCoins", "shownLevel", "shownExp", "bombCount",
                                 "wildCount", "boost5Count", "wildSpellArmed", "quitting"}) {
            set(state, zero, "0");
        }
        set(state, "multiplier", "1");
        set(state, "symbolSize", "253x220");
        set(state, "reelFrameSize", "1318x700");
        set(state, "reelWindowSize", "1265x660");
    }

    // The control bar's init shows the player record as it stands.
    void controlBarStart(Snapshot& state) {
        // Read after the stage has run, so the expectation follows the record as the control bar
        // found it. Without a player record the level and experience are expected to be 0.
        const slots_kelvo::Me* me = controller->getMe();
        set(state, "shownCoins", std::to_string(controller->getCoin()));
        set(state, "targetCoins", std::to_string(controller->getCoin()));
        set(state, "shownLevel", std::to_string(me ? me->xpLevel : 0));
        set(state, "shownExp", std::to_string(me ? me->currentLevelXp : 0));
        set(state, "autoSpin", "0");
    }

    // Themes are compared by address, which tells two records of the same machine apart. The
    // conversion must match the one in snapshot().
    std::string themeText(const SlotTheme* theme) { return text(static_cast<const void*>(theme)); }

    // The fixture's own reference, given up in the destructor. That runs after TearDown, so the
    // result outlives the scene and the state's hold on it.
    slots_kelvo::SpinResult* result = new slots_kelvo::SpinResult();

    ~PlayScreenStateTest() override { result->release(); }
};

TEST_F(PlayScreenStateTest, each_stage_of_a_machine_visit_sets_what_it_owns_and_leaves_the_rest) {
    // The catalogue owns its records, with the references they were created with.
    SlotTheme* listed = SlotTheme::create("ocean");
    // `listed` and `given` are separate records of "ocean". Only `listed` is put in the catalogue
    // here, so the theme's address shows which of them createScene chose.
    controller->getThemes().pushBack(listed);
    SlotTheme* other = machine("vegas");
    ASSERT_TRUE(load("ocean"));
    SlotTheme* given = machines.back();
    slots_kelvo::Gift* gift = slots_kelvo::Gift::create();
    // The stages before the last one run frames that empty the autorelease pool, so without this
    // reference the gift would be gone before the destruction stage uses it.
    gift->retain();
    PlayScene* scene = nullptr;

    // `run` performs the stage and `changes` edits the expected snapshot afterwards, so `changes`
    // may look at the scene that `run` has just built.
    struct Stage {
        const char* name;
        std::function<void()> run;
        std::function<void(Snapshot&)> changes;
        // Fields written by layers the scene does not build itself.
        std::set<std::string> unchecked;
    };
    const std::vector<Stage> stages = {
        {"the scene's construction and init",
         [&] { scene = PlayScene::create(); },
         [&](Snapshot& state) { playScreenResets(state); },
         {}},
        {"createScene with another record of a listed machine",
         [&] { scene = PlayScene::createScene(given, 4); },
         [&](Snapshot& state) {
             // createScene is handed `given` but must settle on the catalogue's record. The 20
             // sprites are five columns of four cells, one of them hidden above the window.
             playScreenResets(state);
             set(state, "theme", themeText(listed));
             set(state, "lobbyValue", "4");
             // The reel layer's own.
             set(state, "freeSpinsWon", "0");
             set(state, "levelupShowing", "0");
             set(state, "spinState", "0");
             set(state, "reelSprites", "20");
             // The reel layer is the scene's first child. The origin is compared with where its
             // window node really stands, not with a fixed number; the scene is still alive
             // because the frame that frees it comes after the comparison.
             const engine::Node* reels = scene->getChildren().front();
             set(state, "reelWindowOrigin",
                 text(reels->getChildByTag(slots_kelvo::ReelGeometry::WINDOW_TAG)->getPosition()));
             controlBarStart(state);
         },
         {"coinFlyFrom", "coinFlyTo", "expFlyFrom", "expFlyTo"}},
        {"createScene with a machine the catalogue does not list",
         [&] { scene = PlayScene::createScene(other, 6); },
         [&](Snapshot& state) {
             // With no catalogue entry to prefer, the record passed in becomes the theme itself.
             playScreenResets(state);
             set(state, "theme", themeText(other));
             set(state, "lobbyValue", "6");
             controlBarStart(state);
         },
         {"freeSpinsWon", "levelupShowing", "spinState", "reelSprites", "reelWindowOrigin", "coinFlyFrom",
          "coinFlyTo", "expFlyFrom", "expFlyTo"}},
        {"prepareToQuit",
         [&] {
             // dirty() has set this to true, which would hide whether prepareToQuit writes it.
             PlayScreenState::quitting = false;
             PlayScene::prepareToQuit();
         },
         [&](Snapshot& state) { set(state, "quitting", "1"); },
         {}},
        {"destruction",
         [&] {
             // Building the scene overwrites many of the junk values, so they are put in again
             // afterwards. They equal those in the snapshot taken before the stage, and they make
             // `given` the current theme, whose gift the scene's destruction must clear.
             PlayScene::createScene(given, 4);
             dirty(given);
             given->setFreeSpinGift(gift);
             // Nothing but the pool holds the scene.
             stepFrame();
         },
         [&](Snapshot& state) {
             set(state, "reelSprites", "0");
             set(state, "spinState", "0");
             set(state, "spinResult", "null");
             set(state, "sessionWin", "0");
             set(state, "theme", "null");
             set(state, "lobbyValue", "-1");
             set(state, "reelWindowOrigin", "0,0");
             set(state, "multiplier", "1");
             set(state, "wildSpellArmed", "0");
         },
         {}},
    };
    // The order is fixed: junk values, snapshot, run, then the expected changes. Taking the
    // snapshot after the run would make every unexpected write look intended.
    for (const Stage& stage : stages) {
        dirty(given);
        Snapshot expected = snapshot();
        stage.run();
        stage.changes(expected);
        EXPECT_EQ(differences(expected, snapshot(), stage.unchecked), "") << stage.name;
        // The stage's scene goes before the next one starts.
        stepFrame();
    }
    EXPECT_EQ(given->getFreeSpinGift(), nullptr) << "the machine leaves without its gift";
    gift->release();
    // dirty() has handed the result over six times by now, once per stage and once more inside the
    // last. One reference never returned would leave the count above 1.
    EXPECT_EQ(result->getReferenceCount(), 1u) << "the state let go of the last result";
}

TEST_F(PlayScreenStateTest, prepareToQuit_leaves_the_live_room_of_the_machine) {
    PlayScene* scene = play("ocean");
    ASSERT_NE(scene, nullptr);
    auto* room = new slots_kelvo::LiveRoomInfo();
    PlayScreenState::theme->setLiveRoom(room);
    // The test gives up its reference, leaving the room to the theme.
    room->release();
    PlayScene::prepareToQuit();
    EXPECT_TRUE(PlayScreenState::quitting);
    EXPECT_EQ(PlayScreenState::theme->getLiveRoom(), nullptr);
    stepFrame();
    // Late callbacks still see the machine until the scene is gone.
    EXPECT_NE(PlayScreenState::theme, nullptr);
    // Replacing the running scene destroys the play scene, which clears the theme but not the
    // quitting flag.
    run(engine::Scene::create());
    EXPECT_TRUE(PlayScreenState::quitting) << "until the next play scene is built";
    EXPECT_EQ(PlayScreenState::theme, nullptr);
}

TEST_F(PlayScreenStateTest, the_cell_at_window_column_c_and_row_r_is_entry_c_x_4_plus_r_plus_1) {
    ASSERT_NE(play("ocean"), nullptr);
    ASSERT_EQ(PlayScreenState::reelSprites.size(), 20u);
    // reelWindowOrigin is the window's centre, hence the half size taken off below to reach the
    // corner.
    const Size cell = PlayScreenState::symbolSize;
    // The window's bottom-left corner on the screen.
    const Vec2 corner = PlayScreenState::reelWindowOrigin - Vec2(PlayScreenState::reelWindowSize) / 2;
    // Cells are stored column by column, four to a column with the hidden one first. Window column
    // 2, row 1 is entry 2 x 4 + 1 + 1 = 10.
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 3; ++r) {
            const Vec2 onScreen =
                PlayScreenState::reelSprites.at(static_cast<size_t>(c * 4 + r + 1))->getPosition() + corner;
            // Rows count down from the top while y grows upwards: with cells 220 high, row 0 is
            // centred at 550 and row 2 at 110.
            const Vec2 centre = corner + Vec2((c + 0.5f) * cell.width, (2.5f - r) * cell.height);
            // Cells sit on whole points, so column 0 is at 126 where the exact middle is 126.5;
            // the tolerance of 1 allows for that.
            EXPECT_NEAR(onScreen.x, centre.x, 1) << c << " " << r;
            EXPECT_NEAR(onScreen.y, centre.y, 1) << c << " " << r;
        }
    }
}

} // namespace
