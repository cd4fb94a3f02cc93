/*
 * Runs one set of tests over two dialogs, connection lost and kicked, which both offer exit and
 * reconnect. An entry of kDialogs holds a factory and the expected places, so a test creates the
 * dialog from a lobby value and a machine and then taps the place of a button. Reconnect passes
 * both values on to goToLobby and replaces the scenes, while exit ends the director. The fixture
 * owns a reference to the machine, and the dialog must hold its own for as long as it waits.
 */
#include "DialogTest.h"

#include "dialogs/Kicked.h"
#include "dialogs/NetworkErrorDlg.h"

#include <functional>
#include <iterator>

namespace {

using engine::Director;
using engine::Vec2;
using slots_kelvo::DialogLayer;
using slots_kelvo::Kicked;
using slots_kelvo::NetworkErrorDlg;
using slots_kelvo::SlotTheme;

// create returns the common base type, so that both dialogs fit one table. It takes the lobby
// value and the machine, which is null when there is none. The points are in the background's
// coordinates.
struct ConnectionDialog {
    const char* name;
    std::function<DialogLayer*(int, SlotTheme*)> create;
    const char* message;
    // Where the message's anchor lies, and which anchor it is.
    Vec2 messageAt;
    Vec2 messageAnchor;
    // The buttons' centres; exit on the left, reconnect on the right.
    Vec2 exitAt;
    Vec2 reconnectAt;
};

// The two are laid out in opposite directions. Connection lost goes up from the buttons at 125,
// with the message's foot 95 above them at 220. Kicked goes down from the message, centred at 450,
// to buttons 120 and then 150 lower, at 180.
const ConnectionDialog kDialogs[] = {
    {"connection lost", [](int v, SlotTheme* t) -> DialogLayer* { return NetworkErrorDlg::create(v, t); },
     "ic_connection_lost.png", {600, 125 + 95}, {0.5f, 0}, {420, 125}, {1200 - 420, 125}},
    {"kicked", [](int v, SlotTheme* t) -> DialogLayer* { return Kicked::create(v, t); },
     "ic_log_on_multidevices.png", {600, 400 + 50}, {0.5f, 0.5f}, {420, 450 - 120 - 150},
     {1200 - 420, 450 - 120 - 150}},
};

class ConnectionDialogsTest : public DialogTest {
protected:
    // A machine the catalogue holds; the test keeps one reference.
    SlotTheme* machine = nullptr;

    void SetUp() override {
        DialogTest::SetUp();
        machine = SlotTheme::create("ocean");
    }
    void TearDown() override {
        engine::safeRelease(machine);
        DialogTest::TearDown();
    }
};

TEST_F(ConnectionDialogsTest, each_shows_its_message_and_two_buttons_and_nothing_closes_it_but_them) {
    for (const ConnectionDialog& d : kDialogs) {
        DialogLayer* dialog = show(d.create(-1, nullptr));
        ASSERT_NE(dialog, nullptr) << d.name;
        engine::Sprite* message = findPicture(dialog, d.message);
        ASSERT_NE(message, nullptr) << d.name;
        EXPECT_EQ(message->getPosition(), d.messageAt) << d.name;
        EXPECT_EQ(message->getAnchorPoint(), d.messageAnchor) << d.name;
        EXPECT_EQ(findButton(dialog, "bt_exit_nor.png")->getPosition(), d.exitAt) << d.name;
        EXPECT_EQ(findButton(dialog, "bt_reconnect_nor.png")->getPosition(), d.reconnectAt) << d.name;
        EXPECT_FALSE(closeButton(dialog)->isVisible()) << d.name;
        EXPECT_FALSE(dialog->isClosable()) << d.name;

        // Tries the back key, the top right corner and a spot near the bottom, below the buttons;
        // none of them may close the dialog.
        input.pressBack();
        tapOnBackground({1200 - 10, 800 - 10});
        tapOnBackground({600, 20});
        EXPECT_TRUE(inScene(dialog)) << d.name;
        dialog->exit(true);
        input.stepFrames(1);
    }
}

// A missing message takes no room: the buttons keep to where it would stand.
TEST_F(ConnectionDialogsTest, without_its_message_picture_the_buttons_are_laid_out_from_its_place) {
    // Connection lost keeps its buttons at 125, as they don't depend on the message above them. In
    // the kicked dialog the 120 goes away with the picture, so the buttons rise from 180 to 300.
    const Vec2 exitWithoutMessage[] = {{420, 125}, {420, 450 - 150}};
    for (size_t i = 0; i < std::size(kDialogs); ++i) {
        const ConnectionDialog& d = kDialogs[i];
        // Has to come before create, or the dialog could still find the picture.
        removePicture(d.message);
        DialogLayer* dialog = show(d.create(-1, nullptr));
        ASSERT_NE(dialog, nullptr) << d.name;
        EXPECT_EQ(findPicture(dialog, d.message), nullptr) << d.name;
        EXPECT_EQ(findButton(dialog, "bt_exit_nor.png")->getPosition(), exitWithoutMessage[i]) << d.name;
        EXPECT_EQ(findButton(dialog, "bt_reconnect_nor.png")->getPositionY(), exitWithoutMessage[i].y) << d.name;
        dialog->exit(true);
        input.stepFrames(1);
    }
}

TEST_F(ConnectionDialogsTest, reconnect_cuts_the_scene_stack_to_its_root_and_starts_a_lobby_loading) {
    struct Case {
        const char* name;
        int lobbyValue;
        bool withMachine;
        const char* call;
    };
    const Case cases[] = {
        {"inside a machine", 3, true, "goToLobby 3 ocean 0"},
        {"during the first loading", -1, false, "goToLobby -1 none 0"},
    };
    for (const ConnectionDialog& d : kDialogs) {
        for (const Case& c : cases) {
            calls.clear();
            Director* director = Director::getInstance();
            engine::Scene* root = director->getRunningScene();
            // Two scenes above the root give a depth of 3, so a cut down to 1 can be told from
            // merely leaving the top scene.
            director->pushScene(engine::Scene::create());
            engine::Scene* top = engine::Scene::create();
            director->pushScene(top);
            input.stepFrames(1);
            ASSERT_EQ(director->getSceneStackDepth(), 3u);

            DialogLayer* dialog = d.create(c.lobbyValue, c.withMachine ? machine : nullptr);
            top->addChild(dialog, 18);
            input.stepFrames(30);
            tapOnBackground(d.reconnectAt);
            // The call and the dialog's removal are checked straight after the tap, the stack's
            // depth and the running scene after one more frame. A null machine is written as none
            // in the call.
            EXPECT_EQ(calls, std::vector<std::string>{c.call}) << d.name << ", " << c.name;
            EXPECT_EQ(dialog->getParent(), nullptr) << d.name << ", " << c.name;

            input.stepFrames(1);
            EXPECT_EQ(director->getSceneStackDepth(), 1u) << d.name << ", " << c.name;
            // The lobby loading's scene took the root's place, not the one the stack was cut to.
            EXPECT_NE(director->getRunningScene(), root) << d.name << ", " << c.name;
        }
    }
}

TEST_F(ConnectionDialogsTest, exit_ends_the_game_at_once_and_leaves_the_dialog_shown) {
    for (const ConnectionDialog& d : kDialogs) {
        DialogLayer* dialog = show(d.create(2, machine));
        ASSERT_FALSE(Director::getInstance()->isEnded());
        tapOnBackground(d.exitAt);
        EXPECT_TRUE(Director::getInstance()->isEnded()) << d.name;
        EXPECT_TRUE(inScene(dialog)) << d.name;
        EXPECT_TRUE(calls.empty()) << d.name;
        // The next dialog starts with a director that runs.
        dialog->exit(true);
        // A director left ended would fail the ASSERT at the start of the next pass. SetUp also
        // makes a new machine, and the next create reads it from the member, so no stale pointer
        // is passed on.
        TearDown();
        SetUp();
    }
}

TEST_F(ConnectionDialogsTest, the_machine_stays_valid_while_the_dialog_waits_and_is_let_go_with_it) {
    for (const ConnectionDialog& d : kDialogs) {
        calls.clear();
        DialogLayer* dialog = show(d.create(3, machine));
        // The catalogue is replaced while the dialog is up: its reference goes.
        machine->retain();
        // The test's own reference and the extra retain make 2, so 3 or more means the dialog
        // holds one too. After reconnect and two frames exactly 2 must remain, and the release
        // below takes the count back to 1 for the next pass.
        const unsigned int held = machine->getReferenceCount();
        EXPECT_GE(held, 3u) << d.name << ": the dialog holds the machine";
        tapOnBackground(d.reconnectAt);
        EXPECT_EQ(calls, std::vector<std::string>{"goToLobby 3 ocean 0"}) << d.name;
        input.stepFrames(2);
        EXPECT_EQ(machine->getReferenceCount(), 2u) << d.name << ": the dialog let it go";
        machine->release();
        (void)dialog;
    }
}

} // namespace
