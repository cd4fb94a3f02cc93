/*
 * Checks the decisions behind a live-room tile as plain function calls: the sections a status
 * shows, the picture and level its button gets, and what one countdown step does to a room.
 * Section and countdown tests pass values straight in. Button tests share a fixture holding one
 * machine that is ready to play, and each test spoils one condition before asking for the button
 * again.
 */
#include "live/LiveRoomTile.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace slots_kelvo {
namespace {

using namespace live_tile;

// The time to the start matters only in BETWEEN: 0 gives openSoon and 5000 gives startsIn, while
// OPEN shows its details with either value. Status 4 stands for a value outside the named ones and
// must show nothing.
TEST(LiveRoomTileTest, each_status_shows_its_own_sections) {
    const struct {
        int32_t status;
        int32_t leftTimeToStart;
        bool details, openSoon, startsIn, maintenance;
    } cases[] = {
        {MAINTENANCE, 0, false, false, false, true}, {OPEN, 0, true, false, false, false},
        {OPEN, 5000, true, false, false, false},     {BETWEEN, 0, false, true, false, false},
        {BETWEEN, 5000, false, false, true, false},  {4, 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        const Sections s = sectionsFor(c.status, c.leftTimeToStart);
        EXPECT_EQ(s.details, c.details) << c.status << "/" << c.leftTimeToStart;
        EXPECT_EQ(s.openSoon, c.openSoon) << c.status << "/" << c.leftTimeToStart;
        EXPECT_EQ(s.startsIn, c.startsIn) << c.status << "/" << c.leftTimeToStart;
        EXPECT_EQ(s.maintenance, c.maintenance) << c.status << "/" << c.leftTimeToStart;
    }
}

class LiveRoomButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropped before the writable path changes, so an instance made under an earlier test's
        // folder does not live on into this one.
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        machine.reset(SlotTheme::create("oz"));
        // The baseline is unlock level 12 with equal installed and server versions, so a level 20
        // player on an open machine has nothing to wait for or download.
        machine->unlockLevel = 12;
        machine->resVersion = 1.0f;
        machine->installedVersion = 1.0f;
    }
    void TearDown() override {
        machine.reset();
        engine::UserDefault::destroyInstance();
    }
    // The theme is reference counted, so the pointer gives its reference back with release()
    // instead of deleting the object.
    struct Releaser {
        void operator()(SlotTheme* theme) const { theme->release(); }
    };
    TempFolder folder;
    std::unique_ptr<SlotTheme, Releaser> machine;
};

TEST_F(LiveRoomButtonTest, an_open_room_plays_only_for_a_player_of_the_level_on_an_open_machine) {
    const struct {
        uint32_t level;
        bool machineOpen;
        const char* picture;
        bool playable;
        const char* levelText;
    } cases[] = {
        {20, true, "ic_live_theme_nor.png", true, ""},
        // Below the tournaments' own least level, whatever the machine allows.
        {4, true, "ic_live_theme_lock.png", false, "12"},
        {8, false, "ic_live_theme_lock.png", false, "12"},
    };
    // The lock shows the larger of the two levels: at level 4 the tournaments' 5 is what fails,
    // yet the text is the machine's 12.
    for (const auto& c : cases) {
        const Button button = buttonFor(OPEN, machine.get(), c.level, c.machineOpen);
        EXPECT_STREQ(button.picture, c.picture) << c.level;
        EXPECT_EQ(button.playable, c.playable) << c.level;
        EXPECT_EQ(button.levelShown, *c.levelText != '\0') << c.level;
        EXPECT_EQ(button.level, c.levelText) << c.level;
    }
}

TEST_F(LiveRoomButtonTest, the_lock_asks_for_the_tournament_level_when_the_machine_asks_less) {
    machine->unlockLevel = 1;
    // The machine is open here, so the lock comes from the tournament level alone: 2 is below 5,
    // and 5 is also above the machine's 1.
    EXPECT_EQ(buttonFor(OPEN, machine.get(), 2, true).level, "5");
    machine->unlockLevel = 150;
    const Button high = buttonFor(OPEN, machine.get(), 2, false);
    EXPECT_EQ(high.level, "150");
    // Three digits have to be drawn smaller; the exact scale is left open.
    EXPECT_LT(high.levelScale, 1.0f);
}

TEST_F(LiveRoomButtonTest, a_machine_to_download_or_upgrade_is_still_playable_with_the_download_picture) {
    machine->installedVersion = 0.0f;
    Button button = buttonFor(OPEN, machine.get(), 20, true);
    EXPECT_STREQ(button.picture, "ic_live_theme_dl.png");
    EXPECT_TRUE(button.playable);
    // 0.5 is installed but older than the server's 1.0, so this is the upgrade case, where 0.0
    // above was the download case.
    machine->installedVersion = 0.5f;
    button = buttonFor(OPEN, machine.get(), 20, true);
    EXPECT_STREQ(button.picture, "ic_live_theme_dl.png");
    EXPECT_TRUE(button.playable);
}

TEST_F(LiveRoomButtonTest, closed_rooms_and_unknown_machines_disable_the_button_and_odd_statuses_keep_it) {
    for (int32_t status : {MAINTENANCE, BETWEEN}) {
        const Button button = buttonFor(status, machine.get(), 20, true);
        EXPECT_STREQ(button.picture, "ic_live_theme_dis.png") << status;
        EXPECT_FALSE(button.playable) << status;
    }
    // Without a machine even an open room is disabled, so a null theme is a permitted argument.
    EXPECT_STREQ(buttonFor(OPEN, nullptr, 20, true).picture, "ic_live_theme_dis.png");
    for (int32_t status : {3, 5}) {
        EXPECT_EQ(buttonFor(status, machine.get(), 20, true).picture, nullptr) << status;
    }
}

TEST(LiveRoomCountdownTest, the_end_is_decided_by_the_time_left_whatever_its_exact_value) {
    for (int32_t left : {1000, 1500, 999, 2000}) {
        LiveRoomInfo room;
        room.status = OPEN;
        room.leftTimeToEnd = left;
        int steps = 0;
        bool ended = false;
        // The bound of five ends the loop when a countdown never reports its end, so the test
        // fails instead of hanging.
        while (!ended && steps < 5) {
            ended = stepCountdowns(room);
            ++steps;
        }
        EXPECT_TRUE(ended) << left;
        EXPECT_EQ(room.status, BETWEEN) << left;
        EXPECT_EQ(room.leftTimeToEnd, 0) << left;
        // A started second costs a whole step: 1500 gives 2499 / 1000 = 2 steps, and 999 gives
        // 1998 / 1000 = 1.
        EXPECT_EQ(steps, (left + 999) / 1000) << left;
        // Once ended, a room does not end again.
        EXPECT_FALSE(stepCountdowns(room)) << left;
    }
}

TEST(LiveRoomCountdownTest, the_start_countdown_stops_at_zero_and_leaves_the_status_to_the_server) {
    LiveRoomInfo room;
    room.status = BETWEEN;
    room.leftTimeToStart = 1500;
    EXPECT_FALSE(stepCountdowns(room));
    // 500 ms remain after one step, and the text drops the part second.
    EXPECT_EQ(startText(room.leftTimeToStart), "0s");
    // The second step would go to -500 but stops at 0, and reaching it is not reported as an end.
    EXPECT_FALSE(stepCountdowns(room));
    EXPECT_EQ(room.leftTimeToStart, 0);
    EXPECT_EQ(room.status, BETWEEN);
    EXPECT_EQ(startText(65000), "65s");
}

} // namespace
} // namespace slots_kelvo
