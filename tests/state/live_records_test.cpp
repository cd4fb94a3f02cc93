#include "state/LiveHistoryInfo.h"
#include "state/LivePlayerInfo.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include "social/Session.h"

#include "ControllerFixture.h"
#include "FixtureJson.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::LiveHistoryInfo;
using slots_kelvo::LivePlayerInfo;
using slots_kelvo::LiveRoomInfo;
using slots_kelvo::SlotTheme;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;
using vorn::facebook::Session;

struct RefReleaser {
    void operator()(engine::Ref* ref) const { ref->release(); }
};
template <class T>
using Owned = std::unique_ptr<T, RefReleaser>;

class LiveRecordsTest : public ControllerFixture {
protected:
    void TearDown() override {
        Session::destroyAllSessions();
        ControllerFixture::TearDown();
    }
    // Adds a machine to the catalogue the way the catalogue reader does: it
    // keeps its creation reference, which the controller releases.
    SlotTheme* addMachine(const std::string& tag) {
        SlotTheme* theme = SlotTheme::create(tag);
        controller->themes.pushBack(theme);
        return theme;
    }
    static void openSocialSession() { Session::initActiveSession(Session::OPENED, "kelvo-test", {}); }

    static ValueMap room(const std::string& id, int leftTimeToEnd) {
        return ValueMap{{"id", Value(id)}, {"tag", Value("oz")}, {"status", Value(1LL)},
                        {"leftTimeToEnd", Value(static_cast<long long>(leftTimeToEnd))}};
    }
    static ValueMap player(long long userId, const char* facebookName, const char* playerName) {
        return ValueMap{{"userId", Value(userId)}, {"facebookName", Value(facebookName)},
                        {"playerName", Value(playerName)}};
    }
};

TEST_F(LiveRecordsTest, rooms_of_the_room_list_reply_are_read_whole_and_linked_to_their_machine) {
    SlotTheme* oz = addMachine("oz");
    addMachine("ozark"); // the tag must match whole, not by prefix
    const ValueMap reply = fixture_json::load("tournament_rooms.json");
    const ValueVector& rooms = reply.at("rooms").asValueVector();
    ASSERT_EQ(rooms.size(), 4u);

    Owned<LiveRoomInfo> first(LiveRoomInfo::parseRoomInfo(rooms[0].asValueMap(), nullptr, false));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(first->id, "room-oz-0612");
    EXPECT_EQ(first->tag, "oz");
    EXPECT_EQ(first->prizePool, 25000000);
    EXPECT_EQ(first->playerNumber, 38);
    EXPECT_EQ(first->status, 1);
    EXPECT_EQ(first->duration, 1800000);
    EXPECT_EQ(first->leftTimeToStart, 0);
    EXPECT_EQ(first->leftTimeToEnd, 1234000); // a new record always takes the countdown
    EXPECT_EQ(first->prizeRankEnd, 10);
    EXPECT_EQ(first->theme, oz);
    // What the reply does not carry keeps its initial value.
    EXPECT_EQ(first->liveState, -1);
    EXPECT_EQ(first->myRank, -1);
    EXPECT_EQ(first->refreshInterval, 30000);
    EXPECT_FALSE(first->joined);

    Owned<LiveRoomInfo> second(LiveRoomInfo::parseRoomInfo(rooms[1].asValueMap(), nullptr, false));
    EXPECT_EQ(second->prizePool, 5000000000LL); // beyond 32 bits
    EXPECT_EQ(second->theme, nullptr);          // "vegas" is not in this catalogue
    Owned<LiveRoomInfo> unknown(LiveRoomInfo::parseRoomInfo(rooms[3].asValueMap(), nullptr, true));
    EXPECT_EQ(unknown->theme, nullptr);
}

TEST_F(LiveRecordsTest, a_partial_parse_of_the_same_room_keeps_the_running_countdown) {
    struct Case {
        const char* name;
        const char* replyId;
        bool full;
        int localCountdown;
        int expected;
    };
    const Case cases[] = {
        {"same room, partial, countdown running", "room-1", false, 40000, 40000},
        {"same room, partial, countdown at 0", "room-1", false, 0, 90000},
        {"same room, full", "room-1", true, 40000, 90000},
        {"another room, partial", "room-2", false, 40000, 90000},
    };
    for (const Case& c : cases) {
        Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(room("room-1", 120000), nullptr, false));
        record->leftTimeToEnd = c.localCountdown;
        LiveRoomInfo* result = LiveRoomInfo::parseRoomInfo(room(c.replyId, 90000), record.get(), c.full);
        EXPECT_EQ(result, record.get()) << c.name;
        EXPECT_EQ(record->leftTimeToEnd, c.expected) << c.name;
        EXPECT_EQ(record->id, c.replyId) << c.name;
    }
}

TEST_F(LiveRecordsTest, keys_missing_from_a_room_reply_overwrite_with_zero_but_leave_play_state_alone) {
    Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(room("room-1", 120000), nullptr, true));
    record->prizePool = 700;
    record->liveState = 1;
    record->joined = true;
    record->myPoints = 55;
    LiveRoomInfo::parseRoomInfo(ValueMap{{"id", Value("room-1")}}, record.get(), false);
    EXPECT_EQ(record->status, 0); // maintenance
    EXPECT_EQ(record->prizePool, 0);
    EXPECT_EQ(record->tag, "");
    EXPECT_EQ(record->leftTimeToEnd, 120000);
    EXPECT_EQ(record->liveState, 1);
    EXPECT_TRUE(record->joined);
    EXPECT_EQ(record->myPoints, 55);
}

TEST_F(LiveRecordsTest, the_player_list_grows_to_the_reply_and_never_shrinks) {
    Owned<LiveRoomInfo> record(new LiveRoomInfo());
    ValueVector eight;
    for (int i = 0; i < 8; ++i) {
        eight.push_back(Value(player(100 + i, "", ("p" + std::to_string(i)).c_str())));
    }
    EXPECT_EQ(LiveRoomInfo::parseRoomPlayerInfo(eight, record.get()), 8);
    LivePlayerInfo* sixth = record->players.at(5);

    ValueVector five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(Value(player(200 + i, "", ("q" + std::to_string(i)).c_str())));
    }
    EXPECT_EQ(LiveRoomInfo::parseRoomPlayerInfo(five, record.get()), 5);
    ASSERT_EQ(record->players.size(), 8u);
    EXPECT_EQ(record->players.at(4)->userId, 204);
    EXPECT_EQ(record->players.at(4)->name, "q4");
    EXPECT_EQ(record->players.at(5), sixth);
    EXPECT_EQ(record->players.at(5)->userId, 105);
    EXPECT_EQ(record->players.at(7)->name, "p7");
    // The list is the players' only owner.
    EXPECT_EQ(sixth->getReferenceCount(), 1u);
}

TEST_F(LiveRecordsTest, room_information_reply_fills_every_player_field) {
    const ValueMap reply = fixture_json::load("room_information.json");
    Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(reply.at("room").asValueMap(), nullptr, true));
    ASSERT_EQ(LiveRoomInfo::parseRoomPlayerInfo(reply.at("users").asValueVector(), record.get()), 5);

    const LivePlayerInfo* top = record->players.at(0);
    EXPECT_EQ(top->userId, 90001);
    EXPECT_EQ(top->rank, 1);
    EXPECT_EQ(top->points, 5400000);
    EXPECT_EQ(top->prize, 10000000);
    EXPECT_EQ(top->avatar, 3);
    EXPECT_EQ(top->facebookId, "100002345678901");
    EXPECT_EQ(top->name, "Teodor Vask");
    EXPECT_FALSE(top->me);
    // A player without a social account is shown by the player name.
    EXPECT_EQ(record->players.at(2)->name, "Guest 90233");
    EXPECT_EQ(record->players.at(2)->facebookId, "");
    // The player's own entry, with the social session closed, has no name yet: it takes the player name.
    EXPECT_TRUE(record->players.at(1)->me);
    EXPECT_EQ(record->players.at(1)->name, "Guest 90417");
}

TEST_F(LiveRecordsTest, the_own_entry_takes_the_social_name_only_while_the_session_is_open) {
    struct Case {
        const char* name;
        bool sessionOpen;
        const char* previousName;
        const char* facebookName;
        const char* expected;
    };
    const Case cases[] = {
        {"closed, named before", false, "Mira", "Mira Tallow", "Mira"},
        {"closed, no name yet", false, "", "Mira Tallow", "Guest 1"},
        {"open", true, "Mira", "Mira Tallow", "Mira Tallow"},
        {"open, no social name", true, "Mira", "", "Guest 1"},
    };
    for (const Case& c : cases) {
        if (c.sessionOpen) {
            openSocialSession();
        }
        Owned<LivePlayerInfo> own(new LivePlayerInfo());
        own->me = true;
        own->name = c.previousName;
        ValueMap map = player(1, c.facebookName, "Guest 1");
        LivePlayerInfo::parsePlayerInfo(map, own.get());
        EXPECT_EQ(own->name, c.expected) << c.name;
        Session::destroyAllSessions();
    }
}

TEST_F(LiveRecordsTest, me_is_changed_only_when_the_entry_carries_it) {
    Owned<LivePlayerInfo> record(LivePlayerInfo::parsePlayerInfo(ValueMap{{"me", Value(true)}}, nullptr));
    EXPECT_EQ(record->getReferenceCount(), 1u);
    EXPECT_TRUE(record->me);
    LivePlayerInfo::parsePlayerInfo(player(2, "Ilsa", "ilsa"), record.get());
    EXPECT_TRUE(record->me);
    LivePlayerInfo::parsePlayerInfo(ValueMap{{"me", Value(0LL)}, {"facebookName", Value("Ilsa")}}, record.get());
    EXPECT_FALSE(record->me);
    EXPECT_EQ(record->name, "Ilsa");
}

TEST_F(LiveRecordsTest, history_entries_are_appended_to_the_list) {
    engine::Vector<LiveHistoryInfo*> history;
    ValueVector older{Value(ValueMap{{"id", Value(1LL)}}), Value(ValueMap{{"id", Value(2LL)}})};
    LiveHistoryInfo::parseLiveHistory(older, history);
    const ValueMap reply = fixture_json::load("tournament_history.json");
    LiveHistoryInfo::parseLiveHistory(reply.at("history").asValueVector(), history);

    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history.at(0)->id, 1);
    const LiveHistoryInfo* latest = history.at(2);
    EXPECT_EQ(latest->id, 5512);
    EXPECT_EQ(latest->tag, "oz");
    EXPECT_EQ(latest->rank, 2);
    EXPECT_EQ(latest->prize, 5000000);
    EXPECT_EQ(latest->endTime, 1717995600000LL);
    EXPECT_FALSE(latest->claimed);
    EXPECT_TRUE(history.at(3)->claimed);
    // An entry without keys reads them as 0, not as the record's initial values.
    EXPECT_EQ(history.at(1)->rank, 0);
    EXPECT_EQ(latest->getReferenceCount(), 1u);
}

TEST_F(LiveRecordsTest, entries_that_are_not_maps_read_as_empty) {
    Owned<LiveRoomInfo> record(new LiveRoomInfo());
    ValueVector odd{Value(5LL), Value("text")};
    EXPECT_EQ(LiveRoomInfo::parseRoomPlayerInfo(odd, record.get()), 2);
    EXPECT_EQ(record->players.at(0)->userId, 0);
    EXPECT_EQ(record->players.at(1)->name, "");

    engine::Vector<LiveHistoryInfo*> history;
    LiveHistoryInfo::parseLiveHistory(odd, history);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history.at(0)->id, 0);
}

} // namespace
