/*
 * Checks how the controller applies the server's reply to a spin: player values go to the Me
 * record, room and players to the live room of the current machine, and spell counts are announced
 * through the NotificationCenter. SetUp parses the configuration and a login and makes "oz" the
 * current machine, so the tests start from the login values. Room data has an effect only when
 * that machine has a room, which playInRoom supplies. The last test runs on the plain
 * ControllerFixture, where there is no player record yet.
 */
#include "ControllerTest.h"
#include "FixtureJson.h"

#include "engine/events/NotificationCenter.h"
#include "state/CommonConfig.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"

using slots_kelvo::LiveRoomInfo;
using slots_kelvo::Me;
using slots_kelvo::SlotTheme;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

namespace {

class SpinReplyTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The configuration has to come first: it creates the machine that the lookup below finds
        // and that becomes the current one.
        controller->parseCommonConfig(ValueMap{{"themes", ValueVector{ValueMap{{"tag", "oz"}}}}});
        controller->parseMe(fixture_json::load("login_user.json").at("user").asValueMap());
        theme = controller->getThemeByTag("oz");
        controller->getConfig()->currentTheme = theme;
    }

    // Puts the current machine into a room that lists players with ids 1 to `count`.
    LiveRoomInfo* playInRoom(int count) {
        auto* room = new LiveRoomInfo();
        theme->setLiveRoom(room);
        // The machine took a reference of its own, so it is now the sole owner. The returned
        // pointer is good for as long as the machine keeps this room.
        room->release();
        ValueVector users;
        for (int id = 1; id <= count; ++id) {
            users.emplace_back(ValueMap{{"userId", id}});
        }
        LiveRoomInfo::parseRoomPlayerInfo(users, room);
        return room;
    }

    SlotTheme* theme = nullptr;
};

TEST_F(SpinReplyTest, applies_the_player_values_of_the_reply) {
    // One boundary at 14: levels up to 14 take strip set 0, and level 15 takes set 1 once
    // updateReelStripIndex runs again.
    controller->reelStripLevels = {14};
    controller->updateReelStripIndex();
    ASSERT_EQ(controller->reelStripIndex, 0);

    controller->parseUploadSpinResultCallbackData(fixture_json::load("update_reply.json"));
    const Me& me = *controller->getMe();
    EXPECT_EQ(me.coins, 1262500);
    EXPECT_EQ(me.xp, 237360);
    EXPECT_EQ(me.currentLevelXp, 3360);
    EXPECT_EQ(me.xpLevel, 14);
    EXPECT_EQ(me.wildSpell, 3);
    EXPECT_EQ(me.boost5, 2);
    EXPECT_EQ(me.bomb, 5);

    // A level-up in the reply waits for the next recomputation of the strip set.
    controller->parseUploadSpinResultCallbackData(ValueMap{{"xpLevel", 15}});
    EXPECT_EQ(me.xpLevel, 15);
    EXPECT_EQ(controller->reelStripIndex, 0);
}

TEST_F(SpinReplyTest, only_the_spin_keys_are_applied) {
    const Me& me = *controller->getMe();
    const long long loginTime = me.lastLoginTime;
    // The reply carries values that differ from those of the login, so a key applied by mistake
    // would show.
    controller->parseUploadSpinResultCallbackData(
        ValueMap{{"lastLoginTime", 1LL}, {"dailyBonusCount", 0}, {"deviceId", "other"}, {"collectAccelerated", 3}});
    EXPECT_EQ(me.lastLoginTime, loginTime);
    EXPECT_EQ(me.dailyBonusCount, 3);
    EXPECT_EQ(me.deviceId, "a41f0c9e-7d2b-4e3a-9b65-0f1d2c3e4a5b");
    EXPECT_TRUE(me.collectAccelerated);
}

struct SpellReplyCase {
    const char* name;
    bool playerObject;
    ValueMap reply;
    bool announced;
};

TEST_F(SpinReplyTest, a_reply_that_carries_spell_counts_announces_them_to_the_screens) {
    // The presence of a spell key counts and not its value: a wild spell count of 0 is announced
    // as well. A reply with three spell counts still makes one announcement.
    const SpellReplyCase cases[] = {
        {"a spin reply with the three", false, fixture_json::load("update_reply.json"), true},
        {"a spin reply with the bombs alone", false, ValueMap{{"bomb", 2}}, true},
        {"a spin reply with coins alone", false, ValueMap{{"coins", 5LL}}, false},
        {"a player object with a wild spell count", true, ValueMap{{"wildSpell", 0}}, true},
        {"a player object without one", true, ValueMap{{"xpLevel", 14}}, false},
    };
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    struct Listener : engine::Ref {};
    Listener listener;
    int announcements = 0;
    // The callback holds a reference to the local counter, so the observer must be removed before
    // the test returns.
    centre->addObserver(&listener, [&announcements](const engine::NotificationPayload&) { ++announcements; },
                        "MSG_OWNED_SPELLS_CHANGED");
    for (const SpellReplyCase& c : cases) {
        announcements = 0;
        // Player objects and spin replies enter through different parsers, and both have to
        // announce.
        if (c.playerObject) {
            controller->parseMe(c.reply);
        } else {
            controller->parseUploadSpinResultCallbackData(c.reply);
        }
        EXPECT_EQ(announcements, c.announced ? 1 : 0) << c.name;
    }
    // The count of 2 came with the second case; the later replies have no "bomb" key and leave it
    // alone.
    EXPECT_EQ(controller->getMe()->bomb, 2);
    centre->removeAllObservers(&listener);
    // The centre is a singleton, so it is destroyed here to leave no observers to later tests.
    engine::NotificationCenter::destroyInstance();
}

TEST_F(SpinReplyTest, refreshes_the_room_and_makes_its_players_those_of_the_reply) {
    LiveRoomInfo* room = playInRoom(5);
    controller->parseUploadSpinResultCallbackData(fixture_json::load("update_reply.json"));
    EXPECT_EQ(room->id, "room-oz-0612");
    EXPECT_EQ(room->prizePool, 25412500);
    // The reply lists three: the two players beyond them leave the standings.
    ASSERT_EQ(room->players.size(), 3u);
    // The ids are not in ascending order, so the list is not sorted by id.
    const long long expected[] = {90001, 90417, 90233};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(room->players.at(i)->userId, expected[i]) << "player " << i;
    }
}

TEST_F(SpinReplyTest, room_keys_without_a_tournament_change_only_the_player) {
    controller->parseUploadSpinResultCallbackData(fixture_json::load("update_reply.json"));
    EXPECT_EQ(theme->getLiveRoom(), nullptr);
    EXPECT_EQ(controller->getMe()->coins, 1262500);

    // Without a current machine there is nowhere to look for a room: the "room" map is passed over
    // and the coins still apply.
    controller->getConfig()->currentTheme = nullptr;
    controller->parseUploadSpinResultCallbackData(ValueMap{{"coins", 7}, {"room", ValueMap{{"id", "r"}}}});
    EXPECT_EQ(controller->getMe()->coins, 7);
}

TEST_F(SpinReplyTest, mistyped_room_and_users_leave_the_room_as_it_was) {
    LiveRoomInfo* room = playInRoom(2);
    room->prizePool = 900;
    // A number in place of the room map and a text in place of the player list are ignored. The
    // pool of 900 and the two players set up above would show a reset.
    controller->parseUploadSpinResultCallbackData(ValueMap{{"room", 5}, {"users", "none"}});
    EXPECT_EQ(room->prizePool, 900);
    EXPECT_EQ(room->players.size(), 2u);
    EXPECT_EQ(room->players.at(0)->userId, 1);
}

using SpinReplyBeforeLoginTest = ControllerFixture;

TEST_F(SpinReplyBeforeLoginTest, a_reply_before_the_player_record_changes_nothing) {
    controller->parseUploadSpinResultCallbackData(fixture_json::load("update_reply.json"));
    EXPECT_EQ(controller->getMe(), nullptr);
    // Without a player record the coin getter answers 0.
    EXPECT_EQ(controller->getCoin(), 0);
}

} // namespace
