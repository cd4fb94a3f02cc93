// The game-server client through the real Pomelo library against the dev
// server: the fixture's run is in KELVO_DEVSERVER_DIR (started with --test
// and a 1 s heartbeat); some tests run a private one.
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "pomelo/pomelo.h"
#include "server/PomeloClient.h"
#include "server/PomeloRecords.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "support/EngineFrames.h"
#include "support/LocalHttpServer.h"
#include "support/PrivateDevserver.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PomeloClient;
using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::SlotsKelvoResponse;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

// Runs the client against a live dev server and checks the whole way from a call to the event the
// game hears. SetUp takes the fixture's server, listen stores copies of events in heard, logIn
// drives a login to its connectCB, and runUntil and runFor turn frames while real time passes,
// since replies come over a socket. DevserverOperationsTest adds a table of operations that is run
// from top to bottom on one new player. Tests that stop or break a server start a private one and
// point KELVO_GATE_URL at it before logging in.
struct Heard {
    std::string event;
    ValueMap result;
    // Tells an event raised with no response from one whose result is merely empty; result is an
    // empty map in both cases.
    bool null = false;
};

// Ignores the replies it gets: the pushes they ask for are what is tested.
class Ignore : public engine::Ref {
public:
    void onReply(engine::Node*, void*) {}
};

// Client, listeners and recorded events belong to one test, but the fixture's server is shared by
// them, so each test logs in under device names of its own.
class DevserverClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A non-empty text is the reason the server cannot be used, and the test is then skipped,
        // not failed. The skip returns at once, so client stays null, and TearDown, which still
        // runs, must not rely on it.
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        client = SlotsKelvoClient::getInstance();
    }
    void TearDown() override {
        SlotsKelvoClient::destroyInstance();
        ignore->release();
        engine::Director::destroyInstance();
        // Some tests point this variable at a server of their own, so it is removed to keep a dead
        // address out of the next test.
        unsetenv("KELVO_GATE_URL");
    }

    // The name is copied into the closure, because the argument is a reference that may be gone
    // when the event fires. Calling this twice for one event records that event twice.
    void listen(const std::string& name) {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, name](engine::EventCustom* event) {
                auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
                heard.push_back(Heard{name, response ? response->result : ValueMap(), response == nullptr});
            });
    }

    // Frames until `done` holds; a guard against hanging, not a time limit.
    bool runUntil(const std::function<bool()>& done, int seconds = 15) {
        return runFramesUntil(done, std::chrono::seconds(seconds));
    }
    // Runs frames for a fixed time, for tests that must show that something does not happen. The
    // condition turns true just past the deadline; keep the time well under the 15-second guard of
    // runUntil.
    void runFor(int milliseconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        runUntil([&] { return std::chrono::steady_clock::now() > until; });
    }

    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const Heard& h : heard) {
            n += h.event == name;
        }
        return n;
    }
    // Searches from the newest entry and gives null when the event was not heard. The pointer goes
    // into heard and may dangle once another event is appended, so copy the result before running
    // more frames.
    const Heard* last(const std::string& name) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->event == name) {
                return &*it;
            }
        }
        return nullptr;
    }

    // Logs in as `device`; the connectCB it ended with.
    const Heard* logIn(const std::string& device) {
        // Each login adds another connectCB listener, so after repeated logins one event leaves
        // several records. That is why the wait below asks for more than before and not for an
        // exact count.
        listen("connectCB");
        const size_t before = count("connectCB");
        client->setAccount(device.c_str(), "", "");
        client->connect();
        // A timeout is recorded without leaving, as ASSERT cannot be used in a function that
        // returns a value. The caller then gets the record of an earlier login, or null, and has
        // to check it.
        EXPECT_TRUE(runUntil([&] { return count("connectCB") > before; })) << "the login did not end";
        return last("connectCB");
    }

    // Asks the server to push `route` with `body` to this connection.
    void pushToMe(const char* route, json_t* body) {
        PomeloClient* connector = PomeloClient::getActivePomeloClient();
        ASSERT_NE(connector, nullptr);
        // The "o" format hands the caller's reference to body over to the new object, so callers
        // must not release it themselves.
        json_t* ask = json_pack("{s:s,s:o}", "route", route, "body", body);
        ASSERT_EQ(connector->request("connector.testHandler.pushToMe", ask, ignore,
                                     static_cast<slots_kelvo::SEL_PomeloCallback>(&Ignore::onReply)),
                  0);
    }

    DevserverPorts ports;
    SlotsKelvoClient* client = nullptr;
    Ignore* ignore = new Ignore();
    std::vector<Heard> heard;
};

TEST_F(DevserverClientTest, login_chain_raises_its_events_in_order) {
    for (const char* name : {"resolveGateCB", "gateSuccessCB", "queryEntrySuccessCB", "connectorSuccessCB",
                             "entrySuccessCB"}) {
        listen(name);
    }
    const Heard* end = logIn("client-login");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(const_cast<ValueMap&>(end->result)["code"].asInt(), 200);
    std::vector<std::string> order;
    for (const Heard& h : heard) {
        order.push_back(h.event);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"resolveGateCB", "gateSuccessCB", "queryEntrySuccessCB",
                                               "connectorSuccessCB", "entrySuccessCB", "connectCB"}));
    ValueMap result = end->result;
    EXPECT_FALSE(result["user"].asValueMap().empty());
    EXPECT_TRUE(client->isConnected());
}

// One row per operation, in an order that gives each what it needs: how to
// call it, its event, the code a new player gets, and the reply keys its
// readers need.
struct Operation {
    const char* name;
    std::function<void(SlotsKelvoClient*)> call;
    const char* event;
    std::vector<const char*> keys;
    int code = 200;
};

// The store's SHA1withRSA signature (base64) of `data`, made with its test key.
std::string storeSignature(const std::string& data) {
    // Single quotes keep the shell from touching the JSON, so data must not contain one itself.
    // This printf adds no newline, so exactly the bytes of data are signed, and -w0 keeps the
    // base64 on one line.
    const std::string command = "printf '%s' '" + data + "' | openssl dgst -sha1 -sign " KELVO_FIXTURES_DIR
                                "/store/private.pem | base64 -w0";
    std::string signature;
    if (FILE* output = popen(command.c_str(), "r")) {
        char chunk[512];
        while (std::fgets(chunk, sizeof chunk, output)) {
            signature += chunk;
        }
        pclose(output);
    }
    return signature;
}

class DevserverOperationsTest : public DevserverClientTest {
protected:
    // Row order matters. bindFacebook gives the player the id "fb-ops" that saveGifts names as
    // receiver, listGifts must have been heard before collectGift looks up an id, joinRoom comes
    // before the room queries and quitRoom, and the history is fetched before a prize is claimed
    // from it. The lambdas that use firstGiftId and firstRecordId read heard when their row runs,
    // not when the table is built.
    std::vector<Operation> operations() {
        using C = SlotsKelvoClient;
        const std::vector<const char*> player{"coins", "xp", "xpLevel"};
        return {
            // A losing spin of 100 on every line of "fruit".
            {"update", [](C* c) { c->update(-2500, 2500, 0, 0, 0, 0, "fruit", 100, 2500, 0); }, "updateCB", player},
            {"bindFacebook", [](C* c) { c->bindFacebook("fb-ops", "a@b.c", "Al"); }, "bindFacebookCB", {}},
            // A new player's collect bonus is minutes away.
            {"collect", [](C* c) { c->collect(100, 0, 0, 0); }, "collectCB", {}, 506},
            // A new player has both waiting.
            {"collectDailyBonus", [](C* c) { c->collectDailyBonus(100, 0, 0, 0); }, "collectDailyBonusCB", player},
            {"collectSystemGift", [](C* c) { c->collectSystemGift(100); }, "collectSystemGiftCB", player},
            {"earnFreeCoin", [](C* c) { c->earnFreeCoin(100); }, "earnFreeCoinCB", player},
            {"earnFreeSpell", [](C* c) { c->earnFreeSpell(slots_kelvo::OBJTYPE_BOMB, 1); }, "earnFreeSpellCB",
             {"bomb"}},
            {"getUserInformation", [](C* c) { c->getUserInformation(); }, "getUserInformationCB", {"user"}},
            {"getLevelInformation",
             [](C* c) {
                 ValueVector levels{Value(1), Value(2)};
                 c->getLevelInformation(levels);
             },
             "getLevelInformationCB", {"levels"}},
            {"getLeaderBoard", [](C* c) { c->getLeaderBoard(); }, "getLeaderBoardCB", {}},
            {"getCommonConfigure", [](C* c) { c->getCommonConfigure(); }, "getCommonConfigureCB", {"commonConfigure"}},
            {"updateRegistrationInfo", [](C* c) { c->updateRegistrationInfo("android", "reg-1"); },
             "updateRegistrationInfoCB", {}},
            {"appendGiftedFacebookIds",
             [](C* c) {
                 ValueVector ids{Value("friend-1")};
                 c->appendGiftedFacebookIds(ids);
             },
             "appendGiftedFacebookIdsCB", {"appendFacebookIds"}},
            {"getGiftedFacebookIds", [](C* c) { c->getGiftedFacebookIds(); }, "getGiftedFacebookIdsCB", {"facebookIds"}},
            {"saveGifts",
             [](C* c) {
                 ValueVector gifts{Value(ValueMap{{"requestId", Value("req-ops")}, {"senderFacebookId", Value("f2")},
                                                  {"senderFacebookName", Value("Bo")},
                                                  {"receiverFacebookId", Value("fb-ops")},
                                                  {"objType", Value(10001)}, {"objCount", Value(100)}})};
                 c->saveGifts(gifts);
             },
             "saveGiftsCB", {}},
            {"listGifts", [](C* c) { c->listGifts(); }, "listGiftsCB", {"gifts"}},
            {"collectGift", [this](C* c) { c->collectGift(firstGiftId()); }, "collectGiftCB", {"giftId"}},
            {"listShopCoin", [](C* c) { c->listShopCoin(); }, "listShopCoinCB", {"shopFirst", "shopCoin"}},
            {"listShopSpell", [](C* c) { c->listShopSpell(); }, "listShopSpellCB", {"spellOnSale", "shopSpell"}},
            {"listShopMegaBonusWheelRespin", [](C* c) { c->listShopMegaBonusWheelRespin(); },
             "listShopMegaBonusWheelRespinCB", {"megaBonusWheelRespin"}},
            {"listShopSopWheelRespin", [](C* c) { c->listShopSopWheelRespin(); }, "listShopSopWheelRespinCB",
             {"sopWheelRespin"}},
            {"listShopDoulbeXp", [](C* c) { c->listShopDoulbeXp(); }, "listShopDoulbeXpCB", {}},
            {"listShopUnlockGoldenRich", [](C* c) { c->listShopUnlockGoldenRich(); }, "listShopUnlockGoldenRichCB", {}},
            {"applyPurchase",
             [](C* c) {
                 // The clock in seconds gives each run its own order id and purchase token, so the
                 // purchase does not repeat that of an earlier run.
                 const std::string order = "order-" + std::to_string(std::time(nullptr));
                 const std::string data = R"({"orderId":")" + order +
                                          R"(","productId":"kelvo.coins.tier1","purchaseState":0,"purchaseToken":"t-)" +
                                          order + R"("})";
                 ValueVector items;
                 // The signature is made from the very string that is sent. Changing even a blank
                 // of the JSON between the two would make them disagree.
                 c->applyPurchase(order, "android", "kelvo.coins.tier1", "APPLY_ACTION_PURCHASE", items, data,
                                  storeSignature(data));
             },
             "applyPurchaseCB", {"user"}},
            {"listAds", [](C* c) { c->listAds(slots_kelvo::ADS_DISPLAY_AT_LAUNCH); }, "listAdsCB", {"ads"}},
            {"listAdsOutOfCoin", [](C* c) { c->listAdsOutOfCoin(); }, "listAdsOutOfCoinCB", {"ads"}},
            {"listTVAds", [](C* c) { c->listTVAds(); }, "listTVAdsCB", {}},
            {"listRooms", [](C* c) { c->listRooms(); }, "listRoomCB", {"rooms"}},
            {"joinRoom", [](C* c) { c->joinRoom("ops-room"); }, "joinRoomCB", {}},
            {"getRoomInformation", [](C* c) { c->getRoomInformation(); }, "getRoomInformationCB", {}},
            {"getRoomTop3", [](C* c) { c->getRoomTop3(); }, "getRoomTop3CB", {}},
            {"getRoomAllPrize", [](C* c) { c->getRoomAllPrize(); }, "getRoomAllPrizeCB", {}},
            {"quitRoom", [](C* c) { c->quitRoom(); }, "quitRoomCB", {}},
            {"getTournamentHistory", [](C* c) { c->getTournamentHistory(); }, "getTournamentHistoryCB", {}},
            {"claimTournamentPrize", [this](C* c) { c->claimTournamentPrize(firstRecordId()); },
             "claimTournamentPrizeCB", {}},
            {"getUnclaimedTournamentHistoryCount", [](C* c) { c->getUnclaimedTournamentHistoryCount(); },
             "getUnclaimedTournamentHistoryCountCB", {}},
        };
    }

    int64_t firstGiftId() const {
        const Heard* gifts = last("listGiftsCB");
        if (!gifts || gifts->result.count("gifts") == 0) {
            return 0;
        }
        const ValueVector& list = gifts->result.at("gifts").asValueVector();
        // Takes the first gift of the newest list, or 0 when the list is empty or that gift has no
        // id.
        return list.empty() || list[0].asValueMap().count("id") == 0 ? 0 : list[0].asValueMap().at("id").asLongLong();
    }

    // An unclaimed prize of the history the player was last sent.
    int64_t firstRecordId() const {
        const Heard* history = last("getTournamentHistoryCB");
        if (!history || history->result.count("history") == 0) {
            return 0;
        }
        for (const Value& record : history->result.at("history").asValueVector()) {
            ValueMap entry = record.asValueMap();
            // The first match is taken: with an unclaimed prize of 0 followed by an unclaimed
            // prize of 500, the first is passed over and the id of the second is returned.
            if (!entry["claimed"].asBool() && entry["prize"].asLongLong() > 0) {
                return entry["id"].asLongLong();
            }
        }
        return 0;
    }

    // A tournament room through the dev server's test route.
    void openRoom(const char* roomId) {
        PomeloClient* connector = PomeloClient::getActivePomeloClient();
        ASSERT_NE(connector, nullptr);
        ASSERT_EQ(connector->request("casino.testHandler.openRoom",
                                     json_pack("{s:s,s:i,s:i}", "roomId", roomId, "status", 1, "seats", 10), ignore,
                                     static_cast<slots_kelvo::SEL_PomeloCallback>(&Ignore::onReply)),
                  0);
        // The reply is ignored, so nothing signals that the room is open; the wait gives the
        // server time before the first operation runs.
        runFor(200);
    }
};

TEST_F(DevserverOperationsTest, every_operation_is_answered_by_its_event_with_what_its_readers_need) {
    // The time in the name makes a new player for each run. The expected codes, such as 506 for
    // collect, hold only for a new one.
    const Heard* end = logIn("client-operations-" + std::to_string(std::time(nullptr)));
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(client->isConnected());
    openRoom("ops-room");
    for (const Operation& op : operations()) {
        listen(op.event);
        const size_t before = count(op.event);
        op.call(client);
        // Stops at the first unanswered operation, since later rows may build on it and last could
        // return null below.
        ASSERT_TRUE(runUntil([&] { return count(op.event) > before; }, 10)) << op.name << ": no " << op.event;
        ValueMap result = last(op.event)->result;
        EXPECT_EQ(result["code"].asInt(), op.code) << op.name << ": " << result["errMsg"].asString();
        for (const char* key : op.keys) {
            EXPECT_TRUE(result.count(key)) << op.name << " has no \"" << key << "\"";
        }
    }
    EXPECT_TRUE(client->isConnected());
}

TEST_F(DevserverClientTest, second_login_of_the_device_kicks_the_first) {
    listen("onKick");
    listen("onDisconnect");
    ASSERT_NE(logIn("client-kick"), nullptr);
    ASSERT_TRUE(client->isConnected());

    // The same device logs in elsewhere, straight through the library.
    pc_client_t* other = pc_client_new();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(ports.connector));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    pc_connect_t* req = pc_connect_req_new(&address);
    pc_request_t* entry = pc_request_new();
    json_t* body = json_pack("{s:s,s:s}", "deviceId", "client-kick", "facebookId", "");
    ASSERT_EQ(pc_client_connect2(other, req, [](pc_connect_t*, int) {}), 0);
    // The entry request needs a working connection, so the state is awaited first.
    ASSERT_TRUE(runUntil([&] { return pc_client_state(other) == PC_ST_WORKING; }));
    ASSERT_EQ(pc_request(other, entry, "connector.entryHandler.entry", body, [](pc_request_t*, int, json_t*) {}), 0);

    EXPECT_TRUE(runUntil([&] { return count("onKick") == 1; }));
    // Runs on for half a second, so that a second kick or a late disconnect event would be
    // counted.
    runFor(500);
    EXPECT_EQ(count("onKick"), 1u);
    EXPECT_EQ(count("onDisconnect"), 0u) << "the kick closed the connection itself";
    EXPECT_FALSE(client->isConnected());
    // The client goes first, then the requests it was given, then the body, so nothing is freed
    // while the connection could still use it.
    pc_client_destroy(other);
    pc_request_destroy(entry);
    pc_connect_req_destroy(req);
    json_decref(body);
}

TEST_F(DevserverClientTest, balance_room_push_reaches_the_game_with_its_body) {
    listen("onBalanceRoom");
    ASSERT_NE(logIn("client-balance"), nullptr);
    client->registerBalanceRoomListener();
    pushToMe("onBalanceRoom", json_pack("{s:i,s:i,s:i}", "rank", 2, "prize", 500, "historyId", 9));
    ASSERT_TRUE(runUntil([&] { return count("onBalanceRoom") == 1; }));
    ValueMap result = last("onBalanceRoom")->result;
    EXPECT_EQ(result["rank"].asInt(), 2);
    EXPECT_EQ(result["prize"].asInt(), 500);
    EXPECT_EQ(result["historyId"].asInt(), 9);
    EXPECT_TRUE(client->isConnected());
}

TEST_F(DevserverClientTest, pushes_in_the_background_are_replayed_in_order_on_return) {
    listen("onBalanceRoom");
    ASSERT_NE(logIn("client-background"), nullptr);
    client->registerBalanceRoomListener();
    client->onAppPause();
    for (int rank = 1; rank <= 3; ++rank) {
        pushToMe("onBalanceRoom", json_pack("{s:i}", "rank", rank));
    }
    // Gives the three pushes time to arrive; without the wait a count of zero would prove nothing.
    runFor(1000);
    EXPECT_EQ(count("onBalanceRoom"), 0u);
    // The replay has to happen inside this call, because the count is checked with no frame in
    // between.
    client->onAppResume();
    ASSERT_EQ(count("onBalanceRoom"), 3u);
    for (int i = 0; i < 3; ++i) {
        // The pushes are the last three entries. With the connectCB record in front the size is 4,
        // so i = 0 reads index 4 - 3 + 0 = 1 and expects rank 1.
        EXPECT_EQ(heard[heard.size() - 3 + i].result.at("rank").asInt(), i + 1);
    }
}

TEST_F(DevserverClientTest, server_stopped_mid_session_is_announced_once) {
    PrivateDevserver server(KELVO_DEVSERVER_SOURCE, "--test --heartbeat 1");
    ASSERT_TRUE(server.isUp());
    setenv("KELVO_GATE_URL", server.ports().gateUrl().c_str(), 1);
    listen("onDisconnect");
    listen("getLeaderBoardCB");
    ASSERT_NE(logIn("client-stopped"), nullptr);
    ASSERT_TRUE(client->isConnected());
    // A request in flight when the server goes.
    client->getLeaderBoard();
    ASSERT_TRUE(server.stop());
    EXPECT_TRUE(runUntil([&] { return count("onDisconnect") > 0; }));
    // Longer than the 1 s heartbeat, so a loss noticed a second time that way would be counted.
    runFor(1500);
    EXPECT_EQ(count("onDisconnect"), 1u);
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(client->isConnecting());
}

TEST_F(DevserverClientTest, gate_down_garbage_gate_and_missing_connector_end_the_login) {
    LocalHttpServer garbage;
    garbage.setReply("/gate.json", LocalHttpServer::Reply{200, {}, "<html>not here</html>"});
    struct Case {
        std::string url;
        std::string errMsg;
    };
    // The message tells the two failures apart. At port 1 nothing is expected to answer, while the
    // second address answers 200 with HTML, so there the download works and the content is what
    // fails.
    for (const Case& c : {Case{"http://127.0.0.1:1/gate.json", "resolve gate failed. empty string"},
                          Case{garbage.url("/gate.json"), "resolve gate failed"}}) {
        setenv("KELVO_GATE_URL", c.url.c_str(), 1);
        const Heard* end = logIn("client-refused");
        ASSERT_NE(end, nullptr);
        ValueMap result = end->result;
        EXPECT_EQ(result["code"].asInt(), 500) << c.url;
        EXPECT_EQ(result["errMsg"].asString(), c.errMsg) << c.url;
    }

    // A gate whose connector is gone.
    PrivateDevserver server(KELVO_DEVSERVER_SOURCE, "--test --heartbeat 1");
    ASSERT_TRUE(server.isUp());
    std::FILE* pids = std::fopen((server.dir() + "/pids").c_str(), "r");
    ASSERT_NE(pids, nullptr);
    char id[64];
    int pid = 0;
    // Reads pairs of pid and name until a name starts with "connector"; rfind with position 0 can
    // match only at the start. The width 63 leaves room for the closing zero in the 64-byte
    // buffer.
    while (std::fscanf(pids, "%d %63s", &pid, id) == 2 && std::string(id).rfind("connector", 0) != 0) {
    }
    std::fclose(pids);
    // The loop also ends at the end of the file, with the last name read. This check keeps the
    // kill below from hitting some other process.
    ASSERT_EQ(std::string(id).rfind("connector", 0), 0u);
    // SIGKILL cannot be caught, so the connector gets no chance to shut down in order, while the
    // gate is left running.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    setenv("KELVO_GATE_URL", server.ports().gateUrl().c_str(), 1);
    listen("connectorSuccessCB");
    const Heard* end = logIn("client-no-connector");
    ASSERT_NE(end, nullptr);
    ValueMap result = end->result;
    EXPECT_EQ(result["code"].asInt(), 500) << result["errMsg"].asString();
    EXPECT_EQ(count("connectorSuccessCB"), 0u);
    EXPECT_FALSE(client->isConnected());
}

} // namespace
