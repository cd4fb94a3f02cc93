// Request bodies and the reply path, over the stand-in library.
#include "FakeServerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

struct BodyCase {
    const char* name;
    std::function<void(SlotsKelvoClient*)> send;
    const char* route;
    // Compact, keys sorted.
    std::string body;
};

ValueMap gift() {
    return ValueMap{{"requestId", Value("r1")},        {"senderFacebookId", Value(12345)},
                    {"senderFacebookName", Value("Al")}, {"receiverFacebookId", Value("99")},
                    {"objType", Value("10002")},        {"objCount", Value(3.0)}};
}

std::vector<BodyCase> bodyCases() {
    return {
        {"update", [](SlotsKelvoClient* c) { c->update(-50, 10, 1, 0, -1, 2, "fruit", 5, 50, 0); },
         "casino.userHandler.update",
         R"({"bombChange":2,"boost5Change":-1,"coinChange":-50,"currentBet":5,"levelChange":1,"theme":"fruit",)"
         R"("totalBet":50,"wildSpellChange":0,"winCoin":0,"xpChange":10})"},
        {"bind_facebook_leaves_out_a_name_that_is_not_utf8",
         [](SlotsKelvoClient* c) { c->bindFacebook("fb1", "a@b.c", "bad\xff"); }, "casino.userHandler.bindFacebook",
         R"({"facebookEmail":"a@b.c","facebookId":"fb1"})"},
        {"collect", [](SlotsKelvoClient* c) { c->collect(100, 1, 2, 3); }, "casino.userHandler.collect",
         R"({"bombChange":3,"boost5Change":2,"coinChange":100,"wildSpellChange":1})"},
        {"earn_free_spell", [](SlotsKelvoClient* c) { c->earnFreeSpell(slots_kelvo::OBJTYPE_WILD, 2); },
         "casino.userHandler.earnFreeSpell", R"({"count":2,"type":10009})"},
        {"level_information_with_no_levels",
         [](SlotsKelvoClient* c) {
             ValueVector none;
             c->getLevelInformation(none);
         },
         "casino.userHandler.getLevelInformation", R"({"requestLevels":[]})"},
        {"level_information",
         [](SlotsKelvoClient* c) {
             ValueVector levels{Value(3), Value("4"), Value(5.9)};
             c->getLevelInformation(levels);
         },
         "casino.userHandler.getLevelInformation", R"({"requestLevels":[3,4,5]})"},
        {"append_gifted_ids_as_texts",
         [](SlotsKelvoClient* c) {
             ValueVector ids{Value(7), Value("x")};
             c->appendGiftedFacebookIds(ids);
         },
         "casino.giftHandler.appendGiftedFacebookIds", R"({"appendFacebookIds":["7","x"]})"},
        {"save_gifts",
         [](SlotsKelvoClient* c) {
             ValueVector gifts{Value(gift())};
             c->saveGifts(gifts);
         },
         "casino.giftHandler.saveGifts",
         R"({"gifts":[{"objCount":3,"objType":10002,"receiverFacebookId":"99","requestId":"r1",)"
         R"("senderFacebookId":"12345","senderFacebookName":"Al"}]})"},
        {"collect_gift_with_the_top_bit_set", [](SlotsKelvoClient* c) { c->collectGift(0x80000001u); },
         "casino.giftHandler.collectGift", R"({"giftId":2147483649})"},
        {"apply_purchase_without_items",
         [](SlotsKelvoClient* c) {
             ValueVector none;
             c->applyPurchase("t1", "android", "sku1", "APPLY_ACTION_QUERY", none, "data", "sig");
         },
         "casino.purchaseHandler.applyPurchase",
         R"({"action":"APPLY_ACTION_QUERY","channel":"android","security":{"signature":"sig","signedData":"data"},)"
         R"("sku":"sku1","transactionId":"t1"})"},
        {"apply_purchase_items_with_and_without_extra",
         [](SlotsKelvoClient* c) {
             ValueVector items{Value(ValueMap{{"objType", Value(10001)}, {"objCount", Value(500)}}),
                               Value(ValueMap{{"objType", Value(10002)}, {"objCount", Value(1)},
                                              {"extraPercentage", Value(20)}})};
             c->applyPurchase("t2", "android", "sku2", "APPLY_ACTION_PURCHASE", items, "d", "s");
         },
         "casino.purchaseHandler.applyPurchase",
         R"({"action":"APPLY_ACTION_PURCHASE","channel":"android","items":[{"objCount":500,"objType":10001},)"
         R"({"extraPercentage":20,"objCount":1,"objType":10002}],"security":{"signature":"s","signedData":"d"},)"
         R"("sku":"sku2","transactionId":"t2"})"},
        {"list_ads", [](SlotsKelvoClient* c) { c->listAds(slots_kelvo::ADS_DISPLAY_OUT_OF_COIN); },
         "casino.adsHandler.listAds", R"({"display":3})"},
        {"join_room", [](SlotsKelvoClient* c) { c->joinRoom("room-7"); }, "casino.tournamentHandler.joinRoom",
         R"({"roomId":"room-7"})"},
        {"claim_prize", [](SlotsKelvoClient* c) { c->claimTournamentPrize(-4); },
         "casino.tournamentHandler.claimTournamentPrize", R"({"recordId":-4})"},
        {"list_rooms", [](SlotsKelvoClient* c) { c->listRooms(); }, "casino.tournamentHandler.listRooms", "{}"},
    };
}

class ClientRequestsTest : public FakeServerTest {
protected:
    void listen(const char* name) {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, name](engine::EventCustom* event) {
                auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
                heard.push_back(std::string(name) + " " +
                                (response ? std::to_string(response->result["code"].asInt()) + " " +
                                                response->result["errMsg"].asString()
                                          : "null"));
            });
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    std::vector<std::string> heard;
};

TEST_F(ClientRequestsTest, each_operation_sends_its_route_and_body) {
    logIn();
    for (const BodyCase& c : bodyCases()) {
        library.sent.clear();
        c.send(client);
        ASSERT_EQ(library.sent.size(), 1u) << c.name;
        EXPECT_EQ(library.sent[0].route, c.route) << c.name;
        EXPECT_EQ(library.sent[0].body, c.body) << c.name;
    }
}

TEST_F(ClientRequestsTest, nothing_is_sent_or_raised_before_the_login) {
    listen("collectCB");
    client->collect(1, 0, 0, 0);
    frames(3);
    EXPECT_TRUE(library.sent.empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ClientRequestsTest, replies_are_announced_by_operation_also_in_the_background) {
    logIn();
    listen("listRoomCB");
    listen("getUserInformationCB");
    client->onAppPause();
    client->listRooms();
    client->getUserInformation();
    library.reply(0, R"({"code":200,"rooms":[]})");
    library.reply(1, R"({"code":512,"errMsg":"no such player"})");
    frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"listRoomCB 200 ", "getUserInformationCB 512 no such player"}));
}

TEST_F(ClientRequestsTest, each_report_has_a_number_its_reply_carries_whatever_the_outcome) {
    EXPECT_EQ(client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0), 0u) << "nothing is sent before the login";
    logIn();
    std::vector<std::uintptr_t> answered;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "updateCB", [&answered](engine::EventCustom* event) {
            answered.push_back(static_cast<SlotsKelvoResponse*>(event->getUserData())->requestNumber);
        });
    const std::uintptr_t first = client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    const std::uintptr_t second = client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    const std::uintptr_t third = client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // Answered out of order, the last with a failed status.
    library.reply(1, R"({"code":200})");
    library.reply(0, R"({"code":503})");
    library.fail(2, PC_RC_TIMEOUT);
    frames(4);
    EXPECT_EQ(answered, (std::vector<std::uintptr_t>{second, first, third}));
}

TEST_F(ClientRequestsTest, reply_nested_too_deep_becomes_a_500) {
    logIn();
    listen("getLeaderBoardCB");
    client->getLeaderBoard();
    library.reply(0, R"({"code":200,"list":)" + std::string(65, '[') + std::string(65, ']') + "}");
    frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"getLeaderBoardCB 500 server reply refused: nested deeper than 64 levels"});
}

TEST_F(ClientRequestsTest, failed_reply_is_a_500_and_the_lost_connection_is_announced_once) {
    logIn();
    listen("updateCB");
    listen("collectCB");
    listen("onDisconnect");
    client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    client->collect(1, 0, 0, 0);
    library.fail(0, PC_RC_CONN_ERROR);
    library.lastClient().state = PC_ST_CLOSED;
    library.push(PC_EVENT_DISCONNECT, nullptr);
    frames(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"collectCB 500 disconnect", "updateCB 500 request failed, status error",
                                               "onDisconnect null"}));
    EXPECT_FALSE(client->isConnected());
}

} // namespace
