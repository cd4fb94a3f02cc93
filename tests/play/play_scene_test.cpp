/*
 * Follows a play scene on and off the stage: what entering sets up (countdown, remembered machine,
 * music, mascot, gift, tournament time), what being covered by another scene changes, and how
 * login, logout or a kick ends it. Tests call play() for a scene that is already running, or
 * build() and then run() when something must be in place before the scene enters. UserDefault, the
 * armature data and PlayScreenState outlive a single scene, so looped cases replace the scene with
 * an empty one before the next begins, and some depend on what the previous case stored.
 */
#include "PlaySceneFixture.h"

#include "core/Utils.h"
#include "dialogs/ThemeGiftDlg.h"
#include "dialogs/LiveExpiredDlg.h"
#include "engine/armature/Armature.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/storage/UserDefault.h"
#include "play/CollectCountdown.h"
#include "state/LiveRoomInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScene;
using slots_kelvo::PlayScreenState;

class PlaySceneTest : public PlaySceneFixture {
protected:
    // The mascot's export: armature "selves" with its idle movement "edle".
    void loadMascot() const {
        // The full path is also the key for unloading: the mascot test passes the same path to
        // removeArmatureFileInfo.
        const std::string file = folder.path() + "selves.ExportJson";
        std::ofstream(file) << R"({"frameRate": 16, "armatures": [{"name": "selves", "bones": [{"name": "body"}]}],
            "animations": [{"armature": "selves", "movements": [{"name": "edle", "duration": 4, "loop": true,
            "bones": [{"bone": "body", "frames": [{"index": 0, "x": 0}, {"index": 4, "x": 8}]}]}]}]})";
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
    }
    // A scene of `tag` made by createScene, not running yet.
    PlayScene* build(const std::string& tag) {
        // Any tag gets the ocean machine's text, so differences between tags come from the tag
        // alone. EXPECT is used because gtest's ASSERT needs a function returning void.
        EXPECT_TRUE(load(tag, machineText("ocean")));
        return PlayScene::createScene(machines.back(), 7);
    }
    // Needs PlayScreenState::theme, so a scene must have been created first. The returned pointer
    // is borrowed: the local reference is released here, and the room is valid only while the
    // theme keeps it. The time left is in milliseconds, 600000 being ten minutes.
    static slots_kelvo::LiveRoomInfo* giveRoom(int liveState) {
        auto* room = new slots_kelvo::LiveRoomInfo();
        room->liveState = liveState;
        room->leftTimeToEnd = 600000;
        PlayScreenState::theme->setLiveRoom(room);
        room->release();
        return room;
    }
    // Keeps the low 32 bits of the millisecond clock, which wrap about every 49.7 days.
    static uint32_t now() { return static_cast<uint32_t>(slots_kelvo::Utils::nowInMilli()); }
};

TEST_F(PlaySceneTest, the_collect_countdown_starts_from_the_stored_collect_and_the_configured_period) {
    // The period is in hours: 3 h is 10800000 ms, and a collect 10000 ms ago leaves 10790000. Both
    // values must be stored before play(), which builds the countdown from them.
    controller->parseCommonConfig(slots_kelvo::ValueMap{{"collectCoinsDurationPlay", 3}});
    engine::UserDefault::getInstance()->setStringForKey(slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY,
                                                        std::to_string(now() - 10000));
    PlayScene* scene = play("ocean");
    ASSERT_NE(scene, nullptr);
    // The clock moved on a little while the scene was built.
    EXPECT_LE(scene->collectCountdown, 10790000);
    // Allows a slow run up to a minute; a countdown that ignored the configured period would still
    // fall outside.
    EXPECT_GT(scene->collectCountdown, 10790000 - 60000);
}

TEST_F(PlaySceneTest, the_machine_is_remembered_and_its_music_plays_while_the_scene_is_on_the_stage) {
    PlayScene* scene = play("vegas");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("last_played_kelvo"), "vegas");
    EXPECT_EQ(audio()->getMusic(), "spin.mp3");
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_TRUE(audio()->isMusicPlaying());

    // A pushed scene covers the machine without destroying it, so the music must be paused and not
    // stopped. The director changes scenes on the next frame, hence the step before each check.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    stepFrame();
    EXPECT_TRUE(audio()->isMusicPaused()) << "covered by another scene";
    engine::Director::getInstance()->popScene();
    stepFrame();
    EXPECT_TRUE(audio()->isMusicPlaying()) << "back on the stage";

    // Replaces the scene instead of covering it, so the music is dropped altogether and no name is
    // left.
    run(engine::Scene::create());
    EXPECT_EQ(audio()->getMusic(), "") << "gone with the scene";
}

TEST_F(PlaySceneTest, only_the_fruit_and_forest_machines_have_the_mascot_idling_left_of_the_reels) {
    struct Case {
        const char* tag;
        bool armatureLoaded;
        bool mascot;
    };
    // The last row enters a mascot machine without the armature loaded: the scene must still be
    // built, only without the mascot.
    const Case cases[] = {
        {"fruit", true, true}, {"forest", true, true}, {"ocean", true, false},
        {"oz", true, false},   {"fruit", false, false},
    };
    for (const Case& c : cases) {
        if (c.armatureLoaded) {
            loadMascot();
        } else {
            // Needed because armature data stays loaded across scenes; the earlier rows would
            // otherwise leave the mascot available.
            engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(folder.path() + "selves.ExportJson");
        }
        PlayScene* scene = play(c.tag);
        ASSERT_NE(scene, nullptr) << c.tag;
        // Fatal, because the checks below follow the mascot pointer.
        ASSERT_EQ(scene->mascot != nullptr, c.mascot) << c.tag << " " << c.armatureLoaded;
        if (c.mascot) {
            EXPECT_EQ(scene->mascot->getParent(), scene);
            EXPECT_EQ(scene->mascot->getLocalZOrder(), PlayScene::MASCOT_Z);
            EXPECT_EQ(scene->mascot->getAnchorPoint(), Vec2(0.5f, 0));
            // Half of the 301 points left of the 1318-wide frame; the frame's bottom + 24.
            EXPECT_EQ(scene->mascot->getPosition(), Vec2(150.5f, 540 - 350 + 24)) << c.tag;
            EXPECT_EQ(scene->mascot->getAnimation()->getCurrentMovementID(), "edle");
        }
        run(engine::Scene::create());
    }
}

TEST_F(PlaySceneTest, a_new_player_entering_oz_is_offered_the_spell_gift_once) {
    struct Case {
        const char* name;
        const char* tag;
        long long xp;
        bool offered;
        bool offerLeft;
    };
    // The order matters: the first row uses up the stored offer, the second finds it used, the
    // third puts it back but has experience, and the fourth leaves it untouched on another
    // machine.
    const Case cases[] = {
        {"first entry", "oz", 0, true, false},
        {"second entry", "oz", 0, false, false},
        {"a player with experience", "oz", 10, false, true},
        {"another machine", "ocean", 0, false, true},
    };
    for (const Case& c : cases) {
        withPlayer(slots_kelvo::ValueMap{{"xp", c.xp}});
        // Restores the offer spent by the first row, so that only the experience can be the reason
        // no gift is shown.
        if (c.xp != 0) {
            engine::UserDefault::getInstance()->setBoolForKey("show_gift_dlg", true);
        }
        PlayScene* scene = build(c.tag);
        ASSERT_NE(scene, nullptr);
        run(scene);
        int gifts = 0;
        for (engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<slots_kelvo::ThemeGiftDlg*>(child)) {
                EXPECT_EQ(child->getLocalZOrder(), PlayScene::DIALOG_Z) << c.name;
                ++gifts;
            }
        }
        EXPECT_EQ(gifts, c.offered ? 1 : 0) << c.name;
        // The default of true makes a key that was never written count as an offer still open.
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey("show_gift_dlg", true), c.offerLeft) << c.name;
        run(engine::Scene::create());
    }
}

// The scene notes the clock when it leaves and charges the difference on return. The test moves
// that note instead of waiting.
TEST_F(PlaySceneTest, re_entering_takes_the_time_away_off_the_tournament_time_left) {
    struct Case {
        const char* name;
        // Moves the clock reading taken when the scene left.
        int shift;
        int leastLeft;
        int mostLeft;
    };
    // The first row allows 500000 to 560000. In the second the exit lies 100 s in the future, so
    // the time away is negative and nothing may come off; taken as unsigned it would be a huge
    // span.
    const Case cases[] = {
        // The few milliseconds the test itself takes may come off too.
        {"40 s under another scene", -40000, 600000 - 40000 - 60000, 600000 - 40000},
        {"a clock that went back", 100000, 600000, 600000},
    };
    for (const Case& c : cases) {
        PlayScene* scene = play("ocean");
        ASSERT_NE(scene, nullptr);
        slots_kelvo::LiveRoomInfo* room = giveRoom(1);
        engine::Director::getInstance()->pushScene(engine::Scene::create());
        stepFrame();
        // Shows that the scene really noted its exit; shifting a zero would not stand for any time
        // away.
        ASSERT_NE(scene->exitTime, 0u);
        // The cast turns -40000 into 4294927296, and unsigned addition wraps modulo 2^32, so the
        // sum is exitTime less 40000.
        scene->exitTime += static_cast<unsigned int>(c.shift);
        engine::Director::getInstance()->popScene();
        stepFrame();
        EXPECT_LE(room->leftTimeToEnd, c.mostLeft) << c.name;
        EXPECT_GE(room->leftTimeToEnd, c.leastLeft) << c.name;
        run(engine::Scene::create());
    }
}

// Returning to the stage and resuming the app can both charge the tournament, and here they cover
// the same 40 s.
TEST_F(PlaySceneTest, time_in_the_background_under_another_scene_comes_off_the_tournament_once) {
    PlayScene* scene = play("ocean");
    ASSERT_NE(scene, nullptr);
    slots_kelvo::LiveRoomInfo* room = giveRoom(1);
    // A bonus scene covers the machine; the app spends 40 s in the background meanwhile.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    stepFrame();
    // Moves the exit back by the same 40 s that the resume post reports, while the scene is still
    // covered. One charge leaves at most 560000, two would leave at most 520000.
    scene->exitTime -= 40000u;
    engine::NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", 40000);
    engine::Director::getInstance()->popScene();
    stepFrame();
    EXPECT_LE(room->leftTimeToEnd, 600000 - 40000);
    // Charged twice it would be 80 s; the few seconds the test itself takes may come off too.
    EXPECT_GT(room->leftTimeToEnd, 600000 - 40000 - 20000);
    run(engine::Scene::create());
}

// State 3 must bring up the dialog on entry, and state 1 is the control that must not.
TEST_F(PlaySceneTest, entering_a_tournament_that_was_over_asks_for_the_tournament_over_dialog) {
    for (int liveState : {3, 1}) {
        PlayScene* scene = build("ocean");
        // build() and not play(): the room has to be on the theme before run() lets the scene
        // enter, and creating the scene is what sets that theme.
        ASSERT_NE(scene, nullptr);
        giveRoom(liveState);
        run(scene);
        int expired = 0;
        for (engine::Node* child : scene->getChildren()) {
            expired += dynamic_cast<slots_kelvo::LiveExpiredDlg*>(child) ? 1 : 0;
        }
        EXPECT_EQ(expired, liveState == 3 ? 1 : 0) << liveState;
        run(engine::Scene::create());
    }
}

// The quitting flag and the request for the lobby are checked right after the post; the play scene
// itself goes only with the next frame, which clears the theme.
TEST_F(PlaySceneTest, logging_in_or_out_leaves_the_machine_for_the_lobby_that_does_it) {
    struct Case {
        const char* notification;
        const char* lobby;
    };
    const Case cases[] = {
        {"MSG_LOGIN", "7 none 1"},
        {"MSG_LOGOUT", "7 none 2"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the exact comparison also fails if more than one lobby is
        // asked for.
        lobbies.clear();
        ASSERT_NE(play("ocean", 7), nullptr);
        engine::NotificationCenter::getInstance()->postNotification(c.notification);
        EXPECT_TRUE(PlayScreenState::quitting) << c.notification;
        EXPECT_EQ(lobbies, std::vector<std::string>{c.lobby});
        stepFrame();
        EXPECT_EQ(PlayScreenState::theme, nullptr) << "the play scene is gone";
    }
}

TEST_F(PlaySceneTest, a_kick_stops_what_is_pending_on_the_running_scene) {
    ASSERT_NE(play("ocean"), nullptr);
    engine::EventCustom kick("onKick");
    // The kick comes through the event dispatcher, not the NotificationCenter. It is handled
    // inside this call, so the flag is checked without stepping a frame.
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&kick);
    EXPECT_TRUE(PlayScreenState::quitting);
}

} // namespace
