/*
 * Checks how tournament rooms, players and history entries are read from server replies into
 * reference-counted records, and how a player's avatar gets onto a sprite. The parse functions
 * either create a record or refill one that is passed in; for rooms, a flag and the id decide
 * whether missing keys keep or reset the old values. Names and photos of the player's own entry
 * also depend on the social session, which is shared by the whole process and so is destroyed
 * between cases. The avatar tests add sprite frames, stored photos and a local HTTP server to this
 * setup.
 */
#include "state/LiveHistoryInfo.h"
#include "state/LivePlayerInfo.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include "engine/network/HttpClient.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "social/PhotoLoader.h"
#include "social/Session.h"
#include "support/LocalHttpServer.h"
#include "support/PictureFiles.h"

#include "ControllerFixture.h"
#include "FixtureJson.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using slots_kelvo::LiveHistoryInfo;
using slots_kelvo::LivePlayerInfo;
using slots_kelvo::LiveRoomInfo;
using slots_kelvo::SlotTheme;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;
using vorn::facebook::Session;

// Lets a unique_ptr give back the one reference that a new record starts with. Deleting the record
// directly would ignore other holders of it.
struct RefReleaser {
    void operator()(engine::Ref* ref) const { ref->release(); }
};
template <class T>
using Owned = std::unique_ptr<T, RefReleaser>;

class LiveRecordsTest : public ControllerFixture {
protected:
    // The session is shared state, so it is closed before the controller goes and does not leave
    // the next test with an open one.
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

    // Carries four keys only. Prize pool and player number are left out, so the tests can set them
    // by hand and watch what a parse does with missing keys.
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

    // With nullptr as the second argument a new record is made, and the caller owns its creation
    // reference, which the count of 1 confirms. The last argument asks for a full parse; here it
    // is partial, and a new record is still filled.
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
    // Both "oz" and "ozark" are in the catalogue, so a match by prefix could pick the wrong
    // machine.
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
    // The local countdown survives only when three things hold together: the same id, a partial
    // parse and a value above 0. With 40000 left, a partial reply of 90000 for room-1 changes
    // nothing, but the same reply for room-2 writes 90000.
    const Case cases[] = {
        {"same room, partial, countdown running", "room-1", false, 40000, 40000},
        {"same room, partial, countdown at 0", "room-1", false, 0, 90000},
        {"same room, full", "room-1", true, 40000, 90000},
        {"another room, partial", "room-2", false, 40000, 90000},
    };
    for (const Case& c : cases) {
        Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(room("room-1", 120000), nullptr, false));
        record->leftTimeToEnd = c.localCountdown;
        // When a record is passed in, the same pointer comes back and no reference is added for
        // the caller. Wrapping the result in a second Owned would release it twice.
        LiveRoomInfo* result = LiveRoomInfo::parseRoomInfo(room(c.replyId, 90000), record.get(), c.full);
        EXPECT_EQ(result, record.get()) << c.name;
        EXPECT_EQ(record->leftTimeToEnd, c.expected) << c.name;
        EXPECT_EQ(record->id, c.replyId) << c.name;
    }
}

TEST_F(LiveRecordsTest, keys_missing_from_a_partial_map_keep_the_record_and_a_full_one_writes_zero) {
    struct Case {
        const char* name;
        const char* replyId;
        bool full;
        int status;
        long long prizePool;
        const char* tag;
        int playerNumber;
    };
    // A different id counts as a full parse, since values of one room must not be carried over to
    // another. That is why the second and third rows expect the same zeros.
    const Case cases[] = {
        {"same room, partial: the record keeps its values", "room-1", false, 1, 700, "oz", 12},
        {"same room, full: missing keys read as 0", "room-1", true, 0, 0, "", 0},
        {"another room, partial: replaced whole", "room-2", false, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(room("room-1", 120000), nullptr, true));
        // These fields are set by hand because room() does not carry them. The last three are the
        // game's own state and must come through all three cases unchanged.
        record->prizePool = 700;
        record->playerNumber = 12;
        record->liveState = 1;
        record->joined = true;
        record->myPoints = 55;
        // The reply holds nothing but the id, so what happens to the other fields comes down to
        // the rule for missing keys.
        LiveRoomInfo::parseRoomInfo(ValueMap{{"id", Value(c.replyId)}}, record.get(), c.full);
        EXPECT_EQ(record->status, c.status) << c.name;
        EXPECT_EQ(record->prizePool, c.prizePool) << c.name;
        EXPECT_EQ(record->tag, c.tag) << c.name;
        EXPECT_EQ(record->playerNumber, c.playerNumber) << c.name;
        // The play state belongs to the game, whatever the server says of the room.
        EXPECT_EQ(record->liveState, 1) << c.name;
        EXPECT_TRUE(record->joined) << c.name;
        EXPECT_EQ(record->myPoints, 55) << c.name;
    }
}

TEST_F(LiveRecordsTest, a_partial_map_writes_the_keys_it_carries_and_finds_the_machine_again) {
    SlotTheme* vegas = addMachine("vegas");
    Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(room("room-1", 120000), nullptr, true));
    record->prizePool = 700;
    // The tag changes from "oz" to "vegas" within the same room, so the machine link has to be
    // looked up again and not kept with the other old values. The status is not in the map and
    // stays 1.
    LiveRoomInfo::parseRoomInfo(
        ValueMap{{"id", Value("room-1")}, {"tag", Value("vegas")}, {"prizePool", Value(6000000000LL)}},
        record.get(), false);
    EXPECT_EQ(record->prizePool, 6000000000LL);
    EXPECT_EQ(record->theme, vegas);
    EXPECT_EQ(record->status, 1);
}

TEST_F(LiveRecordsTest, a_local_countdown_run_below_zero_takes_the_server_value_again) {
    Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(room("room-1", 120000), nullptr, true));
    // A running countdown means a value above 0, not merely one other than 0. If -500 counted as
    // running, the room would keep its negative time until a full parse.
    record->leftTimeToEnd = -500;
    LiveRoomInfo::parseRoomInfo(room("room-1", 90000), record.get(), false);
    EXPECT_EQ(record->leftTimeToEnd, 90000);
}

// Each reply sets the length of the list: eight entries, then five, then none, then eight again.
// Surplus players are dropped from the list, and missing ones are created.
TEST_F(LiveRecordsTest, the_player_list_becomes_the_players_of_each_reply) {
    Owned<LiveRoomInfo> record(new LiveRoomInfo());
    ValueVector eight;
    for (int i = 0; i < 8; ++i) {
        eight.push_back(Value(player(100 + i, "", ("p" + std::to_string(i)).c_str())));
    }
    EXPECT_EQ(LiveRoomInfo::parseRoomPlayerInfo(eight, record.get()), 8);
    // Index 4 is the last player to survive the cut to five, which lets the test see whether that
    // record is reused or replaced.
    LivePlayerInfo* fifth = record->players.at(4);

    ValueVector five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(Value(player(200 + i, "", ("q" + std::to_string(i)).c_str())));
    }
    // The return value is the number of entries read. Player 104 becomes 204 in the same object,
    // so a screen holding the pointer would see the new data.
    EXPECT_EQ(LiveRoomInfo::parseRoomPlayerInfo(five, record.get()), 5);
    ASSERT_EQ(record->players.size(), 5u);
    // The records that stay are filled again in place.
    EXPECT_EQ(record->players.at(4), fifth);
    EXPECT_EQ(record->players.at(4)->userId, 204);
    EXPECT_EQ(record->players.at(4)->name, "q4");
    // The list is the players' only owner.
    EXPECT_EQ(fifth->getReferenceCount(), 1u);

    EXPECT_EQ(LiveRoomInfo::parseRoomPlayerInfo(ValueVector(), record.get()), 0);
    EXPECT_TRUE(record->players.empty());
    // Growing again from an empty list shows that the cut left no stale length or entries behind.
    EXPECT_EQ(LiveRoomInfo::parseRoomPlayerInfo(eight, record.get()), 8);
    EXPECT_EQ(record->players.at(7)->name, "p7");
}

TEST_F(LiveRecordsTest, room_information_reply_fills_every_player_field) {
    const ValueMap reply = fixture_json::load("room_information.json");
    Owned<LiveRoomInfo> record(LiveRoomInfo::parseRoomInfo(reply.at("room").asValueMap(), nullptr, true));
    // Asserted and not merely expected, because the reads below would run past the end of a
    // shorter list.
    ASSERT_EQ(LiveRoomInfo::parseRoomPlayerInfo(reply.at("users").asValueVector(), record.get()), 5);

    // For someone else's entry the social name comes first, whatever the session's state, and the
    // player name stands in when there is none.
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
    // With the session closed, a name already held stays and an empty one takes the player name.
    // With it open, the social name replaces the held one, and without a social name the player
    // name does, so "Mira" becomes "Guest 1".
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
        // The entry is built by hand because me and the previous name have to be in place before
        // the parse, which reads both to choose the name.
        Owned<LivePlayerInfo> own(new LivePlayerInfo());
        own->me = true;
        own->name = c.previousName;
        ValueMap map = player(1, c.facebookName, "Guest 1");
        LivePlayerInfo::parsePlayerInfo(map, own.get());
        EXPECT_EQ(own->name, c.expected) << c.name;
        // Closes the session after each case, so that the order of the rows does not matter.
        Session::destroyAllSessions();
    }
}

TEST_F(LiveRecordsTest, me_is_changed_only_when_the_entry_carries_it) {
    Owned<LivePlayerInfo> record(LivePlayerInfo::parsePlayerInfo(ValueMap{{"me", Value(true)}}, nullptr));
    EXPECT_EQ(record->getReferenceCount(), 1u);
    EXPECT_TRUE(record->me);
    // This map has no "me" key, and the flag set by the first parse stays. A list reply that
    // leaves the key out therefore does not turn the own entry into a stranger's.
    LivePlayerInfo::parsePlayerInfo(player(2, "Ilsa", "ilsa"), record.get());
    EXPECT_TRUE(record->me);
    // A number is accepted as a flag, and a 0 that is present clears it, unlike a missing key.
    LivePlayerInfo::parsePlayerInfo(ValueMap{{"me", Value(0LL)}, {"facebookName", Value("Ilsa")}}, record.get());
    EXPECT_FALSE(record->me);
    EXPECT_EQ(record->name, "Ilsa");
}

TEST_F(LiveRecordsTest, history_entries_are_appended_to_the_list) {
    // The list belongs to the caller and is not cleared by the parse: two older entries followed
    // by the three of the reply make five, with the reply starting at index 2. Reading a fresh
    // history into a used list needs a clear first.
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
    // Exceeds 32 bits, so the end time needs a 64-bit field.
    EXPECT_EQ(latest->endTime, 1717995600000LL);
    EXPECT_FALSE(latest->claimed);
    EXPECT_TRUE(history.at(3)->claimed);
    // An entry without keys reads them as 0, not as the record's initial values.
    EXPECT_EQ(history.at(1)->rank, 0);
    // The vector holds the only reference, so entries are freed when it goes out of scope at the
    // end of the test.
    EXPECT_EQ(latest->getReferenceCount(), 1u);
}

TEST_F(LiveRecordsTest, entries_that_are_not_maps_read_as_empty) {
    Owned<LiveRoomInfo> record(new LiveRoomInfo());
    // Neither element is a map, but both still count. Rooms and history keep one record per
    // element, filled with zeros and empty texts, so positions stay in step with the reply.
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

// Avatars are shown from the sprite frames of the play screen's sheet and
// from photos stored in the writable folder.
class LiveAvatarTest : public LiveRecordsTest {
protected:
    void SetUp() override {
        LiveRecordsTest::SetUp();
        sheet = engine::Texture2D::create("liveplay.png", engine::Size(512, 512));
        // Only pictures 0 and 3 exist, which leaves number 41 in the cases below without a frame
        // and forces the fallback to picture 0.
        for (const char* name : {"ic_live_avatar0.png", "ic_live_avatar3.png"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 90, 90)), name);
        }
        sprite = engine::Sprite::create("ic_live_avatar0.png");
        // The sprite is kept in a field across the test, so the fixture takes its own reference,
        // and TearDown releases it before the frame cache is destroyed.
        sprite->retain();
    }
    void TearDown() override {
        sprite->release();
        engine::SpriteFrameCache::destroyInstance();
        engine::Director::destroyInstance();
        LiveRecordsTest::TearDown();
    }
    // Stores a square photo of `side` pixels as the social network's picture of `id`.
    void storePhoto(const std::string& id, int side) {
        // The photo is found by place and name alone: the id with ".png" in this subfolder of the
        // writable folder.
        const std::string folderPath = folder.path() + "/facebook-images";
        mkdir(folderPath.c_str(), 0755);
        const std::vector<unsigned char> png = picture_files::encodePng(side, side, picture_files::patternRgba(side, side));
        std::FILE* file = std::fopen((folderPath + "/" + id + ".png").c_str(), "wb");
        // Also catches a folder that could not be made, as the file then cannot be opened. Within
        // this helper the assertion ends only storePhoto, not the test that called it.
        ASSERT_NE(file, nullptr);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }

    engine::Texture2D* sheet = nullptr;
    engine::Sprite* sprite = nullptr;
};

TEST_F(LiveAvatarTest, the_avatar_shows_the_stored_photo_80_points_wide_or_the_numbered_picture) {
    storePhoto("100002", 200);
    struct Case {
        const char* name;
        const char* facebookId;
        bool me;
        bool sessionOpen;
        int avatar;
        const char* picture; // empty: the photo
        float scale;
    };
    // The photo is 200 pixels wide and has to show 80 points wide, so the scale is 80 / 200 = 0.4.
    // A built-in picture is shown at scale 1. The own photo needs an open session even when it is
    // already stored, while another player's does not. An account without a stored photo gets the
    // numbered picture.
    const Case cases[] = {
        {"another player's stored photo", "100002", false, false, 3, "", 0.4f},
        {"own photo, session open", "100002", true, true, 3, "", 0.4f},
        {"own photo, session closed", "100002", true, false, 3, "ic_live_avatar3.png", 1},
        {"no social account", "", false, false, 3, "ic_live_avatar3.png", 1},
        {"no photo stored yet", "100009", false, false, 0, "ic_live_avatar0.png", 1},
        {"an avatar without a picture", "", false, false, 41, "ic_live_avatar0.png", 1},
    };
    for (const Case& c : cases) {
        if (c.sessionOpen) {
            openSocialSession();
        }
        Owned<LivePlayerInfo> entry(new LivePlayerInfo());
        entry->facebookId = c.facebookId;
        entry->me = c.me;
        entry->avatar = c.avatar;
        // A scale that no case expects proves that updateAvatar sets it each time. Otherwise a
        // sprite that had shown a photo could keep 0.4 for a built-in picture.
        sprite->setScale(3);
        entry->updateAvatar(sprite);
        if (*c.picture) {
            EXPECT_EQ(sprite->getPictureName(), c.picture) << c.name;
        } else {
            ASSERT_NE(sprite->getTexture(), nullptr) << c.name;
            EXPECT_EQ(sprite->getTexture()->getContentSize().width, 200) << c.name;
            // The texture rectangle has to follow the new texture; a leftover one of 90 by 90 from
            // the sheet would show just a corner of the photo.
            EXPECT_EQ(sprite->getTextureRect().size.width, 200) << c.name;
        }
        EXPECT_FLOAT_EQ(sprite->getScale(), c.scale) << c.name;
        Session::destroyAllSessions();
    }
}

TEST_F(LiveAvatarTest, a_photo_not_stored_yet_is_downloaded_at_128_pixels_for_a_later_refresh) {
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    // Set before the first updateAvatar call, so that the download goes to the local server and
    // not to the real network.
    vorn::facebook::PhotoLoader::setPictureBaseAddress(server.url("/"));
    // The player's own photo waits for the social session.
    Owned<LivePlayerInfo> own(new LivePlayerInfo());
    own->facebookId = "100004";
    own->me = true;
    own->updateAvatar(sprite);
    Owned<LivePlayerInfo> other(new LivePlayerInfo());
    other->facebookId = "100003";
    // This is the call that starts a download. The sprite still shows picture 0, as the photo is
    // meant for a later refresh.
    other->updateAvatar(sprite);
    EXPECT_EQ(sprite->getPictureName(), "ic_live_avatar0.png") << "the built-in picture meanwhile";

    // The request arrives from the client in its own time, so the test waits up to 10 seconds for
    // it and not for a fixed delay.
    EXPECT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    const std::vector<LocalHttpServer::Request> asked = server.requests();
    // Exactly one request also covers the player's own entry: 100004 was refreshed first and must
    // not have been asked for while the session is closed.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().path, "/100003/picture?width=128&height=128");
    // Ends the client while the local server is still alive, since the server is destroyed only
    // when the test returns. The base address is static and has to be reset by hand for later
    // tests.
    engine::HttpClient::destroyInstance();
    vorn::facebook::PhotoLoader::setPictureBaseAddress("");
}
