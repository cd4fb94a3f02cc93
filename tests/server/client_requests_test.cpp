// Request bodies and the reply path, over the stand-in library.
#include "FakeServerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

// Checks the requests the client sends and the events their replies raise. A table pairs a call on
// the client with the route, the exact JSON body and the event expected for it, and one test walks
// that table: send, compare, reply, run frames, compare what was heard. The other tests cover the
// paths around it, such as calls before the login, replies in the background, numbered reports and
// requests the library does not take. Replies are addressed by the position of the request in
// library.sent, and frames are run before heard is read.
struct BodyCase {
    const char* name;
    std::function<void(SlotsKelvoClient*)> send;
    const char* route;
    // Compact, keys sorted.
    std::string body;
    // Raised with the reply.
    const char* event;
};

// Holds types unlike those that go out: the numeric sender id 12345 must be sent as the text
// "12345", the text "10002" as the number 10002 and the count 3.0 as 3.
ValueMap gift() {
    return ValueMap{{"requestId", Value("r1")},        {"senderFacebookId", Value(12345)},
                    {"senderFacebookName", Value("Al")}, {"receiverFacebookId", Value("99")},
                    {"objType", Value("10002")},        {"objCount", Value(3.0)}};
}

// Every operation of the client, each argument a value of its own so that
// two swapped keys cannot pass.
std::vector<BodyCase> bodyCases() {
    // Bodies are compared as text, so a change in key order or spacing fails a row. Large values
    // guard the 64-bit ids: 0x80000001 is 2147483648 + 1 = 2147483649, which would turn negative
    // in a signed 32-bit integer, and 0x100000002 is 4294967296 + 2 = 4294967298, which would
    // shrink to 2 in 32 bits. The byte 0xff cannot occur in UTF-8, so the name holding it is
    // dropped while the other two keys are still sent.
    return {
        {"update", [](SlotsKelvoClient* c) { c->update(-50, 10, 1, -3, -1, 2, "fruit", 5, 50, 7); },
         "casino.userHandler.update",
         R"({"bombChange":2,"boost5Change":-1,"coinChange":-50,"currentBet":5,"levelChange":1,"theme":"fruit",)"
         R"("totalBet":50,"wildSpellChange":-3,"winCoin":7,"xpChange":10})",
         "updateCB"},
        {"bind_facebook", [](SlotsKelvoClient* c) { c->bindFacebook("fb1", "a@b.c", "Al B"); },
         "casino.userHandler.bindFacebook", R"({"facebookEmail":"a@b.c","facebookId":"fb1","facebookName":"Al B"})",
         "bindFacebookCB"},
        {"bind_facebook_leaves_out_a_name_that_is_not_utf8",
         [](SlotsKelvoClient* c) { c->bindFacebook("fb1", "a@b.c", "bad\xff"); }, "casino.userHandler.bindFacebook",
         R"({"facebookEmail":"a@b.c","facebookId":"fb1"})", "bindFacebookCB"},
        {"collect", [](SlotsKelvoClient* c) { c->collect(100, 1, 2, 3); }, "casino.userHandler.collect",
         R"({"bombChange":3,"boost5Change":2,"coinChange":100,"wildSpellChange":1})", "collectCB"},
        {"collect_daily_bonus", [](SlotsKelvoClient* c) { c->collectDailyBonus(700, 4, 5, 6); },
         "casino.userHandler.collectDailyBonus",
         R"({"bombChange":6,"boost5Change":5,"coinChange":700,"wildSpellChange":4})", "collectDailyBonusCB"},
        {"collect_system_gift", [](SlotsKelvoClient* c) { c->collectSystemGift(2500); },
         "casino.userHandler.collectSystemGift", R"({"coinChange":2500})", "collectSystemGiftCB"},
        {"earn_free_coin", [](SlotsKelvoClient* c) { c->earnFreeCoin(300); }, "casino.userHandler.earnFreeCoin",
         R"({"coinChange":300})", "earnFreeCoinCB"},
        {"earn_free_coin_beyond_32_bits", [](SlotsKelvoClient* c) { c->earnFreeCoin(8589934592LL); },
         "casino.userHandler.earnFreeCoin", R"({"coinChange":8589934592})", "earnFreeCoinCB"},
        {"earn_free_spell", [](SlotsKelvoClient* c) { c->earnFreeSpell(slots_kelvo::OBJTYPE_WILD, 2); },
         "casino.userHandler.earnFreeSpell", R"({"count":2,"type":10009})", "earnFreeSpellCB"},
        {"get_user_information", [](SlotsKelvoClient* c) { c->getUserInformation(); },
         "casino.userHandler.getUserInformation", "{}", "getUserInformationCB"},
        {"level_information_with_no_levels",
         [](SlotsKelvoClient* c) {
             // An empty list still goes out as an empty array; the key is not dropped.
             ValueVector none;
             c->getLevelInformation(none);
         },
         "casino.userHandler.getLevelInformation", R"({"requestLevels":[]})", "getLevelInformationCB"},
        {"level_information",
         [](SlotsKelvoClient* c) {
             // A mixed list becomes integers: the text "4" is converted, and 5.9 is cut to 5, not
             // rounded to 6.
             ValueVector levels{Value(3), Value("4"), Value(5.9)};
             c->getLevelInformation(levels);
         },
         "casino.userHandler.getLevelInformation", R"({"requestLevels":[3,4,5]})", "getLevelInformationCB"},
        {"get_leader_board", [](SlotsKelvoClient* c) { c->getLeaderBoard(); }, "casino.userHandler.getLeaderBoard",
         "{}", "getLeaderBoardCB"},
        {"get_common_configure", [](SlotsKelvoClient* c) { c->getCommonConfigure(); },
         "casino.userHandler.getCommonConfigure", "{}", "getCommonConfigureCB"},
        {"update_registration_info", [](SlotsKelvoClient* c) { c->updateRegistrationInfo("android", "reg-9"); },
         "casino.userHandler.updateRegistrationInfo", R"({"platform":"android","registrationId":"reg-9"})",
         "updateRegistrationInfoCB"},
        {"append_gifted_ids_as_texts",
         [](SlotsKelvoClient* c) {
             // Ids are converted the other way from levels: the number 7 is sent as the text "7".
             ValueVector ids{Value(7), Value("x")};
             c->appendGiftedFacebookIds(ids);
         },
         "casino.giftHandler.appendGiftedFacebookIds", R"({"appendFacebookIds":["7","x"]})",
         "appendGiftedFacebookIdsCB"},
        {"get_gifted_ids", [](SlotsKelvoClient* c) { c->getGiftedFacebookIds(); },
         "casino.giftHandler.getGiftedFacebookIds", "{}", "getGiftedFacebookIdsCB"},
        {"save_gifts",
         [](SlotsKelvoClient* c) {
             ValueVector gifts{Value(gift())};
             c->saveGifts(gifts);
         },
         "casino.giftHandler.saveGifts",
         R"({"gifts":[{"objCount":3,"objType":10002,"receiverFacebookId":"99","requestId":"r1",)"
         R"("senderFacebookId":"12345","senderFacebookName":"Al"}]})",
         "saveGiftsCB"},
        {"list_gifts", [](SlotsKelvoClient* c) { c->listGifts(); }, "casino.giftHandler.listGifts", "{}",
         "listGiftsCB"},
        {"collect_gift_with_the_top_bit_set", [](SlotsKelvoClient* c) { c->collectGift(0x80000001LL); },
         "casino.giftHandler.collectGift", R"({"giftId":2147483649})", "collectGiftCB"},
        {"collect_gift_beyond_32_bits", [](SlotsKelvoClient* c) { c->collectGift(0x100000002LL); },
         "casino.giftHandler.collectGift", R"({"giftId":4294967298})", "collectGiftCB"},
        {"list_shop_coin", [](SlotsKelvoClient* c) { c->listShopCoin(); }, "casino.purchaseHandler.listShopCoin",
         "{}", "listShopCoinCB"},
        {"list_shop_spell", [](SlotsKelvoClient* c) { c->listShopSpell(); }, "casino.purchaseHandler.listShopSpell",
         "{}", "listShopSpellCB"},
        {"list_shop_mega_wheel_respin", [](SlotsKelvoClient* c) { c->listShopMegaBonusWheelRespin(); },
         "casino.purchaseHandler.listShopMegaBonusWheelRespin", "{}", "listShopMegaBonusWheelRespinCB"},
        {"list_shop_sop_wheel_respin", [](SlotsKelvoClient* c) { c->listShopSopWheelRespin(); },
         "casino.purchaseHandler.listShopSopWheelRespin", "{}", "listShopSopWheelRespinCB"},
        {"list_shop_double_xp", [](SlotsKelvoClient* c) { c->listShopDoulbeXp(); },
         "casino.purchaseHandler.listShopDoulbeXp", "{}", "listShopDoulbeXpCB"},
        {"list_shop_unlock_golden_rich", [](SlotsKelvoClient* c) { c->listShopUnlockGoldenRich(); },
         "casino.purchaseHandler.listShopUnlockGoldenRich", "{}", "listShopUnlockGoldenRichCB"},
        {"apply_purchase_without_items",
         [](SlotsKelvoClient* c) {
             // Unlike the empty level list, an empty item list leaves the items key out
             // altogether. The last two arguments land inside the security object, the signed data
             // first and the signature second.
             ValueVector none;
             c->applyPurchase("t1", "android", "sku1", "APPLY_ACTION_QUERY", none, "data", "sig");
         },
         "casino.purchaseHandler.applyPurchase",
         R"({"action":"APPLY_ACTION_QUERY","channel":"android","security":{"signature":"sig","signedData":"data"},)"
         R"("sku":"sku1","transactionId":"t1"})",
         "applyPurchaseCB"},
        {"apply_purchase_items_with_and_without_extra",
         [](SlotsKelvoClient* c) {
             // The first count is 2 to the power of 33, past 32 bits, and must arrive unchanged.
             // That item has no extraPercentage, and the key is then left out, not sent as 0; the
             // second item carries its 20.
             ValueVector items{Value(ValueMap{{"objType", Value(10001)}, {"objCount", Value(8589934592LL)}}),
                               Value(ValueMap{{"objType", Value(10002)}, {"objCount", Value(1)},
                                              {"extraPercentage", Value(20)}})};
             c->applyPurchase("t2", "android", "sku2", "APPLY_ACTION_PURCHASE", items, "d", "s");
         },
         "casino.purchaseHandler.applyPurchase",
         R"({"action":"APPLY_ACTION_PURCHASE","channel":"android","items":[{"objCount":8589934592,"objType":10001},)"
         R"({"extraPercentage":20,"objCount":1,"objType":10002}],"security":{"signature":"s","signedData":"d"},)"
         R"("sku":"sku2","transactionId":"t2"})",
         "applyPurchaseCB"},
        {"list_ads", [](SlotsKelvoClient* c) { c->listAds(slots_kelvo::ADS_DISPLAY_OUT_OF_COIN); },
         "casino.adsHandler.listAds", R"({"display":3})", "listAdsCB"},
        {"list_ads_out_of_coin", [](SlotsKelvoClient* c) { c->listAdsOutOfCoin(); },
         "casino.adsHandler.listAdsOutOfCoin", "{}", "listAdsOutOfCoinCB"},
        {"list_tv_ads", [](SlotsKelvoClient* c) { c->listTVAds(); }, "casino.adsHandler.listTVAds", "{}",
         "listTVAdsCB"},
        {"join_room", [](SlotsKelvoClient* c) { c->joinRoom("room-7"); }, "casino.tournamentHandler.joinRoom",
         R"({"roomId":"room-7"})", "joinRoomCB"},
        {"quit_room", [](SlotsKelvoClient* c) { c->quitRoom(); }, "casino.tournamentHandler.quitRoom", "{}",
         "quitRoomCB"},
        {"list_rooms_is_heard_as_list_room", [](SlotsKelvoClient* c) { c->listRooms(); },
         "casino.tournamentHandler.listRooms", "{}", "listRoomCB"},
        {"get_room_information", [](SlotsKelvoClient* c) { c->getRoomInformation(); },
         "casino.tournamentHandler.getRoomInformation", "{}", "getRoomInformationCB"},
        {"get_room_top3", [](SlotsKelvoClient* c) { c->getRoomTop3(); }, "casino.tournamentHandler.getRoomTop3", "{}",
         "getRoomTop3CB"},
        {"get_room_all_prize", [](SlotsKelvoClient* c) { c->getRoomAllPrize(); },
         "casino.tournamentHandler.getRoomAllPrize", "{}", "getRoomAllPrizeCB"},
        {"get_tournament_history", [](SlotsKelvoClient* c) { c->getTournamentHistory(); },
         "casino.tournamentHandler.getTournamentHistory", "{}", "getTournamentHistoryCB"},
        {"claim_prize", [](SlotsKelvoClient* c) { c->claimTournamentPrize(-4); },
         "casino.tournamentHandler.claimTournamentPrize", R"({"recordId":-4})", "claimTournamentPrizeCB"},
        {"claim_prize_beyond_32_bits", [](SlotsKelvoClient* c) { c->claimTournamentPrize(0x100000005LL); },
         "casino.tournamentHandler.claimTournamentPrize", R"({"recordId":4294967301})", "claimTournamentPrizeCB"},
        {"get_unclaimed_history_count", [](SlotsKelvoClient* c) { c->getUnclaimedTournamentHistoryCount(); },
         "casino.tournamentHandler.getUnclaimedTournamentHistoryCount", "{}", "getUnclaimedTournamentHistoryCountCB"},
    };
}

// Keeps one text per event heard, so a test can check names, codes, messages and order in a single
// comparison. Events without a listener leave no trace, so a test must call listen for each one it
// expects.
class ClientRequestsTest : public FakeServerTest {
protected:
    // The name is captured as a pointer, not copied, so the text must outlive the listener; the
    // string literals used here do.
    void listen(const char* name) {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, name](engine::EventCustom* event) {
                auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
                // The parts are event, code and message, separated by blanks. A reply without
                // errMsg leaves the blank at the end, as in "collectCB 200 ", and the expected
                // texts must keep it. An event without a response becomes "onDisconnect null".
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

TEST_F(ClientRequestsTest, each_operation_sends_its_route_and_body_and_raises_its_event) {
    const std::vector<BodyCase> cases = bodyCases();
    std::set<std::string> events;
    for (const BodyCase& c : cases) {
        // Some rows share an event, such as the two for bindFacebook. Only the first insert of a
        // name succeeds, so each event gets a single listener; a second one would record the same
        // reply twice.
        if (events.insert(c.event).second) {
            listen(c.event);
        }
    }
    logIn();
    for (const BodyCase& c : cases) {
        // Both lists start empty for each row, so index 0 below is this row's request and heard
        // holds only what it caused.
        library.sent.clear();
        heard.clear();
        c.send(client);
        // Ends the test when the count is off, because the next lines read element 0.
        ASSERT_EQ(library.sent.size(), 1u) << c.name;
        EXPECT_EQ(library.sent[0].route, c.route) << c.name;
        EXPECT_EQ(library.sent[0].body, c.body) << c.name;
        // The same bare reply serves each row: the event follows from the operation that was sent,
        // not from anything in the reply.
        library.reply(0, R"({"code":200})");
        frames(2);
        EXPECT_EQ(heard, std::vector<std::string>{std::string(c.event) + " 200 "}) << c.name;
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
    // Pausing holds back pushes but not replies: both events arrive below without a resume.
    client->onAppPause();
    client->listRooms();
    client->getUserInformation();
    library.reply(0, R"({"code":200,"rooms":[]})");
    // A refusal by the server passes through with its own code and message, and is not turned into
    // the client's 500.
    library.reply(1, R"({"code":512,"errMsg":"no such player"})");
    frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"listRoomCB 200 ", "getUserInformationCB 512 no such player"}));
}

TEST_F(ClientRequestsTest, each_report_has_a_number_its_reply_carries_whatever_the_outcome) {
    // Zero is the number of a report that was not sent, so the number of a sent one must differ
    // from it.
    EXPECT_EQ(client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0), 0u) << "nothing is sent before the login";
    logIn();
    std::vector<std::uintptr_t> answered;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "updateCB", [&answered](engine::EventCustom* event) {
            answered.push_back(static_cast<SlotsKelvoResponse*>(event->getUserData())->requestNumber);
        });
    // The three reports have equal contents, so only their numbers can tell the replies apart.
    const std::uintptr_t first = client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    const std::uintptr_t second = client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    const std::uintptr_t third = client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // Answered out of order, the last with a failed status.
    library.reply(1, R"({"code":200})");
    library.reply(0, R"({"code":503})");
    // There is no reply body here, so the number has to come from the request itself.
    library.fail(2, PC_RC_TIMEOUT);
    frames(4);
    // Replies are heard in the order they came (second, first, third), not in the order of
    // sending.
    EXPECT_EQ(answered, (std::vector<std::uintptr_t>{second, first, third}));
}

TEST_F(ClientRequestsTest, reply_nested_too_deep_becomes_a_500) {
    logIn();
    listen("getLeaderBoardCB");
    client->getLeaderBoard();
    // The 65 arrays lie inside the outer object, which makes 66 levels, past the 64 named in the
    // message. The reply is refused as a whole: its code of 200 does not reach the listener.
    library.reply(0, R"({"code":200,"list":)" + std::string(65, '[') + std::string(65, ']') + "}");
    frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"getLeaderBoardCB 500 server reply refused: nested deeper than 64 levels"});
}

// Under a sanitizer a body released twice ends the test; each case must
// release it exactly once.
TEST_F(ClientRequestsTest, a_request_the_library_cannot_take_is_released_once) {
    struct Case {
        const char* what;
        bool noHandle;
        int libraryResult;
        std::vector<std::string> heard;
    };
    // Without a handle no event is expected at all, while a refusal by the library is reported to
    // the game as a 500.
    const Case cases[] = {
        {"no request handle", true, 0, {}},
        {"the library refuses with -1", false, PC_RC_ERROR, {"collectCB 500 request failed, status error"}},
    };
    listen("collectCB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ended = false;
        logIn();
        heard.clear();
        // Set only after the login, which must go through undisturbed, and put back before the
        // round ends so that the next login is not affected.
        library.requestNewFails = c.noHandle;
        library.requestResult = c.libraryResult;
        client->collect(1, 0, 0, 0);
        frames(3);
        EXPECT_EQ(heard, c.heard);
        library.requestNewFails = false;
        library.requestResult = 0;
        client->disconnect();
    }
}

TEST_F(ClientRequestsTest, failed_reply_is_a_500_and_the_lost_connection_is_announced_once) {
    logIn();
    listen("updateCB");
    listen("collectCB");
    listen("onDisconnect");
    client->update(0, 0, 0, 0, 0, 0, "t", 1, 1, 0);
    client->collect(1, 0, 0, 0);
    // Only the update is failed by hand; the collect is still without an answer when the
    // connection goes.
    library.fail(0, PC_RC_CONN_ERROR);
    library.lastClient().state = PC_ST_CLOSED;
    library.push(PC_EVENT_DISCONNECT, nullptr);
    frames(4);
    // The unanswered collect is ended with the message "disconnect" and is heard first, ahead of
    // the update that was failed before it. The event for the lost connection comes last, and
    // once.
    EXPECT_EQ(heard, (std::vector<std::string>{"collectCB 500 disconnect", "updateCB 500 request failed, status error",
                                               "onDisconnect null"}));
    EXPECT_FALSE(client->isConnected());
}

} // namespace
