/*
 * Shows the live-expired dialog over a machine that holds a live room and plays the player's part:
 * the back key must leave it standing, and either button must take the room off the machine. The
 * shell's two screen hooks are replaced by recorders that append to calls, so the tests read from
 * that list which screens were asked for and in what order.
 */
#include "DialogTest.h"

#include "dialogs/LiveExpiredDlg.h"
#include "state/LiveRoomInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using slots_kelvo::LiveExpiredDlg;
using slots_kelvo::LiveRoomInfo;
using slots_kelvo::SlotTheme;

const char* const kPictures[] = {"bg_live_dlg.png", "ic_live_end_already.png"};
const char* const kLiveButtons[] = {"bt_live_keepplay_nor.png", "bt_live_keepplay_hl.png",
                                    "bt_live_checkhistory_nor.png", "bt_live_checkhistory_hl.png"};

class LiveExpiredDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        addPictures(kPictures, {1000, 700});
        addPictures(kLiveButtons, kButton);
        slots_kelvo::shellScreens().leaveMachine = [this] { calls.push_back("leaveMachine"); };
        slots_kelvo::shellScreens().tournamentScene = [this](bool pushed, int page) -> engine::Scene* {
            calls.push_back("tournamentScene " + std::to_string(pushed) + " " + std::to_string(page));
            // An empty scene is enough for the dialog to go to, so no tournament screen has to be
            // built here.
            return engine::Scene::create();
        };
        machine = SlotTheme::create("oz");
        auto* room = new LiveRoomInfo();
        room->liveState = 3;
        machine->setLiveRoom(room);
        // Gives up the reference from new; from here on the room lives by the one the machine
        // keeps.
        room->release();
    }
    void TearDown() override {
        machine->release();
        DialogTest::TearDown();
    }
    void press(const char* picture, LiveExpiredDlg* dialog) {
        engine::Node* button = findButton(dialog, picture);
        ASSERT_NE(button, nullptr) << picture;
        // Half the content size is the button's middle in its own space, while the tap needs world
        // coordinates.
        const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(button->getContentSize()) / 2);
        input.tap(at.x, at.y);
        input.stepFrames(30);
    }

    SlotTheme* machine = nullptr;
};

TEST_F(LiveExpiredDlgTest, it_cannot_be_closed_but_by_one_of_its_two_choices) {
    LiveExpiredDlg* dialog = show(LiveExpiredDlg::create(machine));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isClosable());
    input.pressBack();
    input.stepFrames(30);
    EXPECT_TRUE(inScene(dialog));
    EXPECT_NE(machine->getLiveRoom(), nullptr);
}

TEST_F(LiveExpiredDlgTest, each_choice_detaches_the_room_and_goes_its_own_way_once) {
    const struct {
        const char* button;
        std::vector<std::string> calls;
        bool stays;
    } cases[] = {
        // The machine is played on outside the tournament.
        {"bt_live_keepplay_nor.png", {}, false},
        {"bt_live_checkhistory_nor.png", {"leaveMachine", "tournamentScene 0 1"}, true},
    };
    for (const auto& c : cases) {
        calls.clear();
        LiveExpiredDlg* dialog = show(LiveExpiredDlg::create(machine));
        ASSERT_NE(dialog, nullptr) << c.button;
        // The press may take the dialog out of the scene, and the checks below still use the
        // pointer.
        dialog->retain();
        press(c.button, dialog);
        EXPECT_EQ(machine->getLiveRoom(), nullptr) << c.button;
        // For the history button the machine is left first, then the scene is asked for with
        // pushed false, printed as 0, and page 1.
        EXPECT_EQ(calls, c.calls) << c.button;
        if (c.stays) {
            // A second press while the scene changes does nothing more.
            dialog->checkHistory();
            // The other choice is tried as well, called directly so that no button state can
            // swallow it.
            dialog->keepPlaying();
            EXPECT_EQ(calls, c.calls) << c.button;
        } else {
            EXPECT_FALSE(inScene(dialog)) << c.button;
        }
        dialog->release();
        // This machine has lost its room, so the next case needs a new fixture. The last SetUp is
        // matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

} // namespace
