/*
 * Checks the controller's gift list from its sources to its removal. parseGifts fills the list
 * from the server's reply, and addGift turns one stored app request into a gift; both end with the
 * kind's description, type name and object id in place. The system gift stands apart from the list
 * and is built from the configuration, the level table and the player. Raw Gift pointers are used
 * throughout, so one test checks that gifts outlive their place in the list.
 */
#include "engine/runtime/Director.h"
#include "social/AppRequests.h"
#include "social/utils/JsonUtils.h"
#include "state/Gift.h"
#include "state/LevelInfo.h"
#include "state/Me.h"

#include "ControllerFixture.h"
#include "FixtureJson.h"
#include "support/FakeGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slots_kelvo::Gift;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

class GiftsTest : public ControllerFixture {
protected:
    // Requests still pending are answered first, while the fake is plugged in and the objects
    // waiting for the replies exist. The shared instances go next, so that stored requests do not
    // reach the following test.
    void TearDown() override {
        _graph.replyToAll(1);
        FakeGraph::unplug();
        vorn::facebook::AppRequests::destroyInstance();
        engine::Director::destroyInstance();
        ControllerFixture::TearDown();
    }

    // Copies the pointers without retaining the gifts, so the result is good for reading and not
    // for keeping gifts alive.
    std::vector<Gift*> listed() { return {controller->getGifts().begin(), controller->getGifts().end()}; }

    // The social library fetches and stores these app requests (JSON texts).
    void receiveRequests(const std::string& requestsJson) {
        // The fake has to be plugged in before the fetch, or the request would not reach it, and
        // replyLast needs the fetch to have been made. The array is wrapped under "data", and code
        // 0 goes with a body that is to be stored.
        _graph.plugIn();
        vorn::facebook::AppRequests::getInstance()->fetchAppRequests(nullptr);
        _graph.replyLast(0, R"({"data":)" + requestsJson + "}");
    }

    FakeGraph _graph;
};

TEST_F(GiftsTest, server_gifts_of_each_kind_are_listed_in_order_and_described) {
    controller->parseGifts(fixture_json::load("gifts.json")["gifts"].asValueVector());

    struct Expected {
        long long id;
        int objType;
        int objCount;
        const char* typeName;
        const char* desc;
        const char* sender;
    };
    // The expected objType is the code after parsing: a gift sent as 10003 is stored as 10004, so
    // its texts and object id are those of the current boost kind.
    const Expected expected[] = {
        {70211, 10000, 10, "freespin", "Send you 10 free spins", "Teodor Vask"},
        {70212, 10001, 5000, "coin", "Send you 5000 coins", "Ilsa Morrow"},
        {70215, 10002, 1, "bomb", "Send you 1 bomb(s)", "Teodor Vask"},
        {70219, 10004, 2, "boost5", "Send you 2 boosts(x5)", "Pell Harrow"}, // sent as 10003
        {70220, 10004, 1, "boost5", "Send you 1 boosts(x5)", "Ilsa Morrow"},
        {70224, 10009, 3, "wild", "Send you 3 wild", "Pell Harrow"},
    };
    const std::vector<Gift*> gifts = listed();
    ASSERT_EQ(gifts.size(), std::size(expected));
    for (size_t i = 0; i < gifts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gifts[i]->id, expected[i].id);
        EXPECT_EQ(gifts[i]->objType, expected[i].objType);
        EXPECT_EQ(gifts[i]->objCount, expected[i].objCount);
        EXPECT_EQ(gifts[i]->typeName, expected[i].typeName);
        EXPECT_EQ(gifts[i]->desc, expected[i].desc);
        EXPECT_EQ(gifts[i]->senderFacebookName, expected[i].sender);
        EXPECT_EQ(gifts[i]->receiverFacebookId, "100004219876543");
        EXPECT_EQ(gifts[i]->objectId, controller->getGiftObjectId(expected[i].objType));
        EXPECT_NE(gifts[i]->objectId, "-1");
    }
    EXPECT_EQ(gifts[0]->senderFacebookId, "100002345678901");
}

// The server's list is what the lobby's badge counts and the gifts dialog
// shows, so none of it is dropped on the device, whatever its kind.
TEST_F(GiftsTest, every_kind_on_the_servers_list_is_kept_and_absent_keys_read_as_zero) {
    // Each map sent carries only "objType", so the count in the description reads as 0. Having an
    // object id is separate from having a description: kind 0 is described but has none, while
    // 10005 and -1 have neither.
    const struct {
        long long sentKind;
        int objType;
        const char* desc;
        const char* typeName;
        bool hasObjectId;
    } cases[] = {
        {0, 0, "Send you 0 coins", "systemgift", false},
        {10003, 10004, "Send you 0 boosts(x5)", "boost5", true},
        {10005, 10005, "", "", false},
        {-1, -1, "", "", false},
        {10001, 10001, "Send you 0 coins", "coin", true},
    };
    ValueVector list;
    for (const auto& c : cases) {
        list.emplace_back(ValueMap{{"objType", Value(c.sentKind)}});
    }
    // Six elements go in and five gifts come out: an unknown kind is still a gift, but a text in
    // place of a map is not.
    list.emplace_back(Value("not a map"));
    controller->parseGifts(list);

    const std::vector<Gift*> gifts = listed();
    ASSERT_EQ(gifts.size(), std::size(cases)) << "only the element that is no gift at all is left out";
    for (size_t i = 0; i < gifts.size(); ++i) {
        SCOPED_TRACE(cases[i].sentKind);
        EXPECT_EQ(gifts[i]->objType, cases[i].objType);
        EXPECT_EQ(gifts[i]->desc, cases[i].desc);
        EXPECT_EQ(gifts[i]->typeName, cases[i].typeName);
        EXPECT_EQ(gifts[i]->objectId != "-1", cases[i].hasObjectId);
        EXPECT_EQ(gifts[i]->id, 0); // a listed gift without "id" is not the unheld -1
    }
}

TEST_F(GiftsTest, gifts_that_leave_the_list_stay_valid_for_the_screens) {
    controller->parseGifts(fixture_json::load("gifts.json")["gifts"].asValueVector());
    Gift* removed = controller->getGifts().at(0);
    Gift* rebuiltAway = controller->getGifts().at(1);
    Gift* loggedOut = nullptr;
    // A second entry for the same gift makes the list seven long, so removal has to look past the
    // first match.
    controller->getGifts().pushBack(removed);

    controller->removeGift(removed);
    EXPECT_FALSE(controller->getGifts().contains(removed)); // every occurrence goes
    // Six gifts from the fixture plus the repeated one, less both entries of the removed gift.
    EXPECT_EQ(controller->getGifts().size(), 5u);

    // Parsing again replaces the list, which is how rebuiltAway leaves it. The three pointers thus
    // cover three ways out: removal, a new reply and clearing.
    controller->parseGifts(fixture_json::load("gifts.json")["gifts"].asValueVector());
    loggedOut = controller->getGifts().at(2);
    controller->getGifts().clear();
    // Drops the autoreleased references as well. A gift kept only by the list or this pool would
    // be freed before the reads below.
    pool.clear();

    // Read after every list reference is gone; the sanitizer catches a freed gift.
    EXPECT_EQ(removed->objType, 10000);
    EXPECT_EQ(rebuiltAway->objCount, 5000);
    EXPECT_EQ(loggedOut->typeName, "bomb");
}

TEST_F(GiftsTest, the_system_gift_counts_the_coins_of_the_players_level_row) {
    // Before the configuration, the levels and the player are there, the answer is null and not an
    // empty gift.
    EXPECT_EQ(controller->getSystemGift(), nullptr);
    withConfig();
    controller->parseLevelInfo(fixture_json::load("levels.json")["levels"].asValueVector(), true);
    ASSERT_NE(controller->getLevelInfo(3), nullptr);
    const int coins = controller->getLevelInfo(3)->systemGiftCoin;
    // If the row held 100 too, the test could not tell the level's coins from the initial count,
    // so the fixture must keep them different.
    ASSERT_NE(coins, 100); // the configuration's initial count
    // Level 3 selects the row read above; the count must come from that row.
    withPlayer(ValueMap{{"xpLevel", Value(3LL)}});

    Gift* gift = controller->getSystemGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->objType, 0);
    EXPECT_EQ(gift->id, -1);
    EXPECT_EQ(gift->senderFacebookName, "Rova");
    EXPECT_EQ(gift->objCount, coins);
    EXPECT_EQ(gift->desc, "Send you " + std::to_string(coins) + " coins");
    EXPECT_EQ(gift->typeName, "systemgift");
    EXPECT_TRUE(controller->getGifts().empty()); // never part of the list
}

TEST_F(GiftsTest, the_system_gift_is_available_once_its_wait_is_over) {
    // With no player there is no waiting time to judge by, and the gift counts as not available.
    EXPECT_FALSE(controller->hasSystemGift());
    // The limit lies between 0 and 1: a wait that is used up or below zero makes the gift
    // available, while 1 still holds it back.
    const struct {
        long long leftTime;
        bool available;
    } cases[] = {{-5, true}, {0, true}, {1, false}, {3600000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftTime);
        withPlayer(ValueMap{{"presentGiftLeftTime", Value(c.leftTime)}});
        EXPECT_EQ(controller->hasSystemGift(), c.available);
    }
}

TEST_F(GiftsTest, a_stored_app_request_becomes_a_gift_of_its_kind) {
    // "data" is itself a JSON text inside the JSON, hence the escaped quotes, and it is parsed a
    // second time for "_t" and "count". Request 502 leaves out "from" and "to" to show that a gift
    // without a known sender is still accepted.
    receiveRequests(R"([
        {"id":"501_100004219876543","from":{"id":"100002345678901","name":"Teodor Vask"},
         "to":{"id":"100004219876543","name":"Me"},"data":"{\"_t\":10003,\"count\":2}"},
        {"id":"502_100004219876543","data":"{\"_t\":10009,\"count\":4}"},
        {"id":"503_100004219876543","from":{"id":"100002345678901"},"data":"{\"_t\":31337,\"count\":9}"},
        {"id":"504_100004219876543","from":{"id":"100002345678901"},"data":"not json"}])");

    // The first argument becomes the gift's id and the second finds the stored request. For 501
    // the data gives kind 10003 and count 2, which ends as kind 10004 with "Send you 2
    // boosts(x5)".
    controller->addGift(80001, "501_100004219876543");
    controller->addGift(80002, "502_100004219876543");
    controller->addGift(80003, "503_100004219876543"); // not a gift kind
    controller->addGift(80004, "504_100004219876543"); // no data
    controller->addGift(80005, "999_100004219876543"); // not stored

    const std::vector<Gift*> gifts = listed();
    // Five calls leave two gifts. Unlike parseGifts, which keeps unknown kinds, addGift drops kind
    // 31337, as it does unreadable data and a request that was not stored.
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0]->id, 80001);
    EXPECT_EQ(gifts[0]->objType, 10004);
    EXPECT_EQ(gifts[0]->objCount, 2);
    EXPECT_EQ(gifts[0]->senderFacebookId, "100002345678901");
    EXPECT_EQ(gifts[0]->senderFacebookName, "Teodor Vask");
    EXPECT_EQ(gifts[0]->receiverFacebookId, "100004219876543");
    EXPECT_EQ(gifts[0]->desc, "Send you 2 boosts(x5)");
    EXPECT_EQ(gifts[0]->objectId, controller->getGiftObjectId(10004));
    EXPECT_EQ(gifts[1]->objType, 10009);
    EXPECT_EQ(gifts[1]->senderFacebookId, "");
    EXPECT_EQ(gifts[1]->senderFacebookName, "");
    EXPECT_EQ(gifts[1]->receiverFacebookId, "");
}

} // namespace
