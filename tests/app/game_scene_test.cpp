// The base game scene over the stand-in Pomelo library: the replay of owned
// purchases, the connection-lost and kicked dialogs, tournament settlements.
#include "FreshReplay.h"
#include "ShellDialogs.h"
#include "server/FakeServerFixture.h"

#include "app/GameScene.h"
#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentCode.h"
#include "app/platform/PaymentResponse.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"
#include "state/SlotsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using slots_kelvo::GameScene;
using slots_kelvo::PaymentResponse;
using slots_kelvo::SlotsController;

constexpr const char* kApplyRoute = "casino.purchaseHandler.applyPurchase";
// What a credited purchase or a settlement can post. The fixture listens to all of them, so an
// unwanted notification also shows up in the compared list.
constexpr const char* kBalanceNotifications[] = {"MSG_COIN_PURCHASED_OK", "MSG_UPDATE_BOMB_COUNT",
                                                 "MSG_UPDATE_WILD_COUNT", "MSG_UPDATE_BOOST5_COUNT",
                                                 "MSG_ON_LIVE_ROOM_BALANCE"};

class GameSceneTest : public FakeServerTest {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        // The replay's list, cursor and step are static members of GameScene. They outlive every
        // scene, so without this a test would begin in the middle of the previous one's replay.
        forgetTheReplay();
        dialogs = std::make_unique<ShellDialogs>();
        observer = engine::Node::create();
        observer->retain();
        for (const char* name : kBalanceNotifications) {
            engine::NotificationCenter::getInstance()->addObserver(
                observer,
                [this, name](const engine::NotificationPayload& payload) {
                    // A number is written after the name, as in "MSG_UPDATE_BOMB_COUNT 2"; other
                    // payloads leave the bare name. It is read as a long long because a coin
                    // credit can exceed 32 bits.
                    posted.push_back(std::string(name) +
                                     (payload.isInt() ? " " + std::to_string(payload.asLongLong()) : ""));
                },
                name);
        }
    }
    void TearDown() override {
        // The observer's registrations go before the node does, and the base fixture is taken down
        // last because all of this was built on top of it.
        engine::NotificationCenter::getInstance()->removeAllObservers(observer);
        observer->release();
        dialogs.reset();
        SlotsController::destroyInstance();
        FakeServerTest::TearDown();
    }

    GameScene* runScene(slots_kelvo::SlotTheme* theme = nullptr, int lobbyValue = -1) {
        GameScene* scene = GameScene::create(theme, lobbyValue);
        engine::Director::getInstance()->runWithScene(scene);
        // One frame makes the new scene the running one. This matters because a scene that is not
        // running does not replay purchases.
        frames(1);
        return scene;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    // Listeners run before this returns, so the tests can check the outcome straight away without
    // a frame.
    static void dispatch(const char* event, engine::Ref* data) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }

    // Logged in, with 1000 coins, on a running scene that took an inventory of `skus`.
    void replaying(const std::vector<std::string>& skus) {
        // The login comes first because a purchase waits as long as there is no connection. The
        // 1000 coins are the base for the credits announced later: a new balance of 1500 is posted
        // as 500.
        logIn();
        SlotsController::getInstance()->parseMe({{"coins", slots_kelvo::Value(1000)}});
        runScene();
        dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory(skus));
    }

    // The store's answer to the consume of `sku`.
    static PaymentResponse* consumed(const std::string& sku) {
        // Describes a successful consume. The replay moves on only for the product it is waiting
        // for, so `sku` decides whether the event counts; a test that needs a failure changes the
        // code afterwards.
        PaymentResponse* response = PaymentResponse::create();
        response->code = slots_kelvo::PAYMENT_OK;
        response->sku = sku;
        response->orderId = "order-" + sku;
        return response;
    }

    // An inventory of the products `skus`, each with its own order, data and signature.
    static PaymentResponse* inventory(const std::vector<std::string>& skus) {
        // The four lists run in parallel: index i in each belongs to the same purchase, so they
        // have to be equally long.
        PaymentResponse* response = PaymentResponse::create();
        for (const std::string& sku : skus) {
            response->skus.push_back(sku);
            response->orderIds.push_back("order-" + sku);
            response->purchaseDatas.push_back("data-" + sku);
            response->signatures.push_back("sig-" + sku);
        }
        return response;
    }

    // The verification requests sent so far, as "<transaction id> <sku>".
    std::vector<std::string> verifications() const {
        // Each entry is built as "order-coins_a coins_a APPLY_ACTION_QUERY
        // data-coins_a/sig-coins_a". Requests on other routes are left out. A request that carries
        // an items list gets " items" at the end and so fails an exact comparison.
        std::vector<std::string> found;
        for (const auto& sent : library.sent) {
            if (sent.route != kApplyRoute) {
                continue;
            }
            const JsonBody body = parse(sent.body);
            found.push_back(body.text("transactionId") + " " + body.text("sku") + " " + body.text("action") + " " +
                            body.security());
        }
        return found;
    }

    // Answers the verification request at `index` of the sent requests.
    void answerVerification(size_t index, const std::string& json) {
        // The index counts everything the library has sent, not just verifications. The tests use
        // 0, 1 and 2 in verification order, which holds only while no other request goes out in
        // between. The frames then carry the reply to the scene.
        library.reply(index, json);
        frames(2);
    }

    // A view of a parsed document that it does not own; the fixture's parsedBodies keeps the
    // document alive.
    struct JsonBody {
        json_t* root = nullptr;
        std::string text(const char* key) const {
            // Jansson answers null for a missing key, a value that is not a string and a null root
            // alike, so all of these read as an empty text.
            const char* value = json_string_value(json_object_get(root, key));
            return value ? value : "";
        }
        std::string security() const {
            // A missing security object is passed on as null and gives just "/", so the comparison
            // fails with a readable text instead of a crash.
            json_t* security = json_object_get(root, "security");
            const char* data = json_string_value(json_object_get(security, "signedData"));
            const char* signature = json_string_value(json_object_get(security, "signature"));
            return std::string(data ? data : "") + "/" + (signature ? signature : "") +
                   (json_object_get(root, "items") ? " items" : "");
        }
    };
    JsonBody parse(const std::string& body) const {
        // Text that is not valid JSON gives a null document. Nothing is freed for it and each of
        // its fields reads as empty.
        parsedBodies.emplace_back(json_loads(body.c_str(), 0, nullptr), json_decref);
        return JsonBody{parsedBodies.back().get()};
    }

    std::unique_ptr<ShellDialogs> dialogs;
    engine::Ref* observer = nullptr;
    std::vector<std::string> posted;
    // Mutable because verifications() is const but has to store what it parses. The documents are
    // freed together with the fixture.
    mutable std::vector<std::unique_ptr<json_t, void (*)(json_t*)>> parsedBodies;
};

// `user` is raw JSON pasted in as the new balances. When it is empty the key is left out, which
// gives a confirmed purchase without any balance. The transaction id follows the "order-" pattern
// of inventory(), so it matches the request for the same product.
std::string verifiedReply(int code, const std::string& sku, const std::string& user) {
    return R"({"code":)" + std::to_string(code) + R"(,"action":"APPLY_ACTION_QUERY","transactionId":"order-)" + sku +
           R"(","sku":")" + sku + R"(","category":"coins","realPrice":1.99)" + (user.empty() ? "" : ",\"user\":" + user) +
           "}";
}

TEST_F(GameSceneTest, owned_purchases_are_verified_one_at_a_time_each_after_the_last_consume) {
    logIn();
    // Starting values for the differences checked below: coins 1000 to 1500 are announced as 500,
    // bombs 1 to 3 as 2.
    SlotsController::getInstance()->parseMe({{"coins", slots_kelvo::Value(1000)}, {"bomb", slots_kelvo::Value(1)}});
    runScene();

    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory({"coins_a", "coins_b", "coins_c"}));
    EXPECT_EQ(verifications(),
              std::vector<std::string>{"order-coins_a coins_a APPLY_ACTION_QUERY data-coins_a/sig-coins_a"});

    answerVerification(0, verifiedReply(200, "coins_a", R"({"coins":1500,"bomb":3})"));
    EXPECT_EQ(posted, (std::vector<std::string>{"MSG_COIN_PURCHASED_OK 500", "MSG_UPDATE_BOMB_COUNT 2"}));
    EXPECT_EQ(verifications().size(), 1u) << "the next purchase went out before the consume result";
    dispatch(slots_kelvo::PaymentClient::CONSUME_FINISHED, consumed("coins_other"));
    EXPECT_EQ(verifications().size(), 1u) << "another product's consume moved the replay on";

    dispatch(slots_kelvo::PaymentClient::CONSUME_FINISHED, consumed("coins_a"));
    ASSERT_EQ(verifications().size(), 2u);
    EXPECT_EQ(verifications()[1], "order-coins_b coins_b APPLY_ACTION_QUERY data-coins_b/sig-coins_b");

    // Already applied before: credited and consumed all the same.
    answerVerification(1, verifiedReply(503, "coins_b", R"({"coins":1600})"));
    // The credit is counted from the balance left by the first reply: 1600 - 1500 = 100.
    EXPECT_EQ(posted.back(), "MSG_COIN_PURCHASED_OK 100");
    // Consumed or not, the server has credited it.
    PaymentResponse* notConsumed = consumed("coins_b");
    // A failed consume moves the replay on just as a successful one does, so the third
    // verification goes out.
    notConsumed->code = slots_kelvo::PAYMENT_ERROR;
    dispatch(slots_kelvo::PaymentClient::CONSUME_FINISHED, notConsumed);
    ASSERT_EQ(verifications().size(), 3u);

    answerVerification(2, verifiedReply(200, "coins_c", ""));
    dispatch(slots_kelvo::PaymentClient::CONSUME_FINISHED, consumed("coins_c"));
    EXPECT_EQ(verifications().size(), 3u) << "sent past the end of the inventory";
    // The cursor equals the number of purchases once the last one is done, which is how a finished
    // replay looks.
    EXPECT_EQ(GameScene::pendingCursor, 3);
}

TEST_F(GameSceneTest, a_coin_credit_beyond_32_bits_is_announced_whole) {
    replaying({"coins_a"});
    // 8589935592 - 1000 is 8589934592, exactly 2 to the power of 33. Its low 32 bits are all zero,
    // so a narrowed value would be announced as 0.
    answerVerification(0, verifiedReply(200, "coins_a", R"({"coins":8589935592})"));
    EXPECT_EQ(posted, std::vector<std::string>{"MSG_COIN_PURCHASED_OK 8589934592"});
}

TEST_F(GameSceneTest, a_purchase_the_server_refuses_stays_with_the_store_and_the_next_goes_out_at_once) {
    replaying({"coins_a", "coins_b"});

    // The reply names the right transaction and brings a balance of 9000, but code 507 is a
    // refusal: the balance is ignored and no consume is awaited, so the second verification leaves
    // without a CONSUME_FINISHED.
    answerVerification(0, verifiedReply(507, "coins_a", R"({"coins":9000})"));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(SlotsController::getInstance()->getMe()->coins, 1000);
    ASSERT_EQ(verifications().size(), 2u) << "the replay stalled behind a refused purchase";
    EXPECT_EQ(verifications()[1], "order-coins_b coins_b APPLY_ACTION_QUERY data-coins_b/sig-coins_b");
}

TEST_F(GameSceneTest, an_answer_for_another_transaction_is_not_taken_for_the_purchase_under_way) {
    replaying({"coins_a", "coins_b"});

    // This answers the request for coins_a but carries the transaction id of coins_b. The replay
    // has to stay where it is: no credit, no next request, and coins_a still being verified.
    answerVerification(0, verifiedReply(200, "coins_b", R"({"coins":1500})"));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(GameScene::replayStep, GameScene::ReplayStep::VERIFYING);
    EXPECT_EQ(verifications().size(), 1u);
}

TEST_F(GameSceneTest, replies_of_other_actions_and_failed_codes_credit_nothing) {
    replaying({"coins_a"});

    std::string purchase = verifiedReply(200, "coins_a", R"({"coins":9000})");
    // 18 is the length of APPLY_ACTION_QUERY. Code and transaction stay correct, so the action
    // alone is the reason that nothing is credited.
    purchase.replace(purchase.find("APPLY_ACTION_QUERY"), 18, "APPLY_ACTION_PURCHASE");
    answerVerification(0, purchase);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(SlotsController::getInstance()->getMe()->coins, 1000);

    slots_kelvo::ValueVector noItems;
    // The replay will not send a second request by itself here, so the test sends one directly. It
    // becomes request 1, and its reply differs from a good one only in the code.
    slots_kelvo::SlotsKelvoClient::getInstance()->applyPurchase("t", "android", "coins_a", "APPLY_ACTION_QUERY", noItems,
                                                                 "d", "s");
    answerVerification(1, verifiedReply(400, "coins_a", R"({"coins":9000})"));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(SlotsController::getInstance()->getMe()->coins, 1000);
}

TEST_F(GameSceneTest, a_later_inventory_is_taken_once_the_replay_is_done_never_while_it_runs) {
    logIn();
    runScene();
    // An empty inventory must not count as a running replay, otherwise the next one would be
    // turned away.
    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory({}));
    EXPECT_TRUE(verifications().empty());

    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory({"coins_a"}));
    ASSERT_EQ(verifications().size(), 1u);
    // Under way: a second inventory, which still lists the same purchase, changes nothing.
    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory({"coins_a", "coins_b"}));
    EXPECT_EQ(verifications().size(), 1u);
    EXPECT_EQ(GameScene::pendingProductIds, std::vector<std::string>{"coins_a"});

    answerVerification(0, verifiedReply(200, "coins_a", ""));
    dispatch(slots_kelvo::PaymentClient::CONSUME_FINISHED, consumed("coins_a"));
    // The list ended with coins_a. The coins_b from the inventory that came in meanwhile was not
    // added to it.
    EXPECT_EQ(verifications().size(), 1u);

    // Done: the next inventory, on a new scene, is replayed from its start.
    runScene();
    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory({"coins_b", "coins_c"}));
    ASSERT_EQ(verifications().size(), 2u);
    EXPECT_EQ(verifications()[1], "order-coins_b coins_b APPLY_ACTION_QUERY data-coins_b/sig-coins_b");
    // The new list starts again at its first entry; the cursor left at the end of the old list
    // would have skipped coins_b.
    EXPECT_EQ(GameScene::pendingCursor, 0);
}

TEST_F(GameSceneTest, an_inventory_with_lists_of_different_lengths_is_ignored) {
    logIn();
    runScene();
    PaymentResponse* broken = inventory({"coins_a", "coins_b"});
    // Leaves two products but only one signature. The whole inventory is dropped, including the
    // first purchase, whose entries are complete.
    broken->signatures.pop_back();
    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, broken);
    EXPECT_TRUE(verifications().empty());
    EXPECT_TRUE(GameScene::pendingProductIds.empty());
}

TEST_F(GameSceneTest, a_purchase_waits_for_the_connection_rather_than_being_skipped) {
    // No login in this test, so the purchase is taken into the list but cannot be sent.
    runScene();
    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory({"coins_a", "coins_b"}));
    // Another product's consume gives the replay an occasion to move. It must neither send nor
    // advance: the cursor stays on the first purchase.
    dispatch(slots_kelvo::PaymentClient::CONSUME_FINISHED, consumed("coins_other"));
    EXPECT_TRUE(library.sent.empty());
    EXPECT_EQ(GameScene::pendingCursor, 0);
    EXPECT_EQ(GameScene::replayStep, GameScene::ReplayStep::WAITING);
}

TEST_F(GameSceneTest, a_scene_that_is_not_running_does_not_replay) {
    logIn();
    // Created but never given to the Director, so the test holds the reference itself. The login
    // is in place, which leaves the scene not running as the only reason for sending nothing.
    GameScene* covered = GameScene::create(nullptr, -1);
    covered->retain();
    dispatch(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, inventory({"coins_a"}));
    EXPECT_TRUE(verifications().empty());
    covered->release();
}

TEST_F(GameSceneTest, lost_connection_and_kick_open_one_dialog_each_the_kick_above) {
    slots_kelvo::SlotTheme* ocean = slots_kelvo::SlotTheme::create("ocean");
    auto* room = new slots_kelvo::LiveRoomInfo();
    room->joined = true;
    ocean->setLiveRoom(room);
    // The theme holds its own reference from setLiveRoom, so the room can still be used below.
    room->release();
    GameScene* scene = runScene(ocean, 3);

    dispatch("onDisconnect", nullptr);
    // The repeated event must not add a second dialog, as the child count of 2 at the end
    // confirms.
    dispatch("onDisconnect", nullptr);
    EXPECT_FALSE(room->joined);
    // Set again so that the kick can be seen to clear it too, independently of the lost
    // connection.
    room->joined = true;
    dispatch("onKick", nullptr);
    dispatch("onKick", nullptr);
    EXPECT_FALSE(room->joined);

    EXPECT_EQ(dialogs->asked, (std::vector<std::string>{"networkError 3 ocean", "kicked 3 ocean"}));
    engine::Node* lost = scene->getChildByTag(GameScene::NETWORK_ERROR_DLG_TAG);
    engine::Node* kicked = scene->getChildByTag(GameScene::KICKED_DLG_TAG);
    ASSERT_TRUE(lost && kicked);
    // The higher order draws the kicked dialog over the other one when both are open.
    EXPECT_EQ(lost->getLocalZOrder(), 18);
    EXPECT_EQ(kicked->getLocalZOrder(), 19);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    ocean->release();
}

TEST_F(GameSceneTest, a_settlement_is_stored_only_for_the_played_room_while_its_result_is_due) {
    // A settlement is taken only in states 1 and 2 and only when the room ids match. Each accepted
    // state is paired with a wrong room, and the refused states use the right room, so one
    // condition fails at a time.
    const struct {
        const char* name;
        int stateBefore;
        const char* roomLivingId;
        bool stored;
    } cases[] = {
        {"playing this room", 1, "room-7", true},
        {"playing, another room's settlement", 1, "room-8", false},
        {"result awaited", 2, "room-7", true},
        {"result awaited, another room's settlement", 2, "room-8", false},
        {"not yet confirmed on entry", -1, "room-7", false},
        {"result already stored", 0, "room-7", false},
        {"over on entry", 3, "room-7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        slots_kelvo::SlotTheme* ocean = slots_kelvo::SlotTheme::create("ocean");
        auto* room = new slots_kelvo::LiveRoomInfo();
        room->id = "room-7";
        room->liveState = c.stateBefore;
        ocean->setLiveRoom(room);
        room->release();
        GameScene* scene = GameScene::create(ocean, 1);
        scene->retain();
        // Entered by hand instead of through the Director, and matched by onExit before the case
        // releases the scene.
        scene->onEnter();

        auto* push = slots_kelvo::SlotsKelvoResponse::create();
        // Two values do not fit in 32 bits: 4294967308 would shrink to 12 and 5000000000 to
        // 705032704.
        push->result = {{"roomLivingId", slots_kelvo::Value(c.roomLivingId)}, {"points", slots_kelvo::Value(40)},
                        {"historyId", slots_kelvo::Value(4294967308LL)}, {"rank", slots_kelvo::Value(2)},
                        {"prize", slots_kelvo::Value(5000000000LL)}};
        dispatch("onBalanceRoom", push);

        if (c.stored) {
            // Storing the result sets the state to 0, which is itself one of the refused states,
            // so the same settlement sent again would change nothing.
            EXPECT_EQ(room->liveState, 0);
            EXPECT_EQ(room->myPoints, 40);
            EXPECT_EQ(room->historyId, 4294967308LL) << "the record id lost its high bits";
            EXPECT_EQ(room->myRank, 2);
            EXPECT_EQ(room->myPrize, 5000000000LL);
            EXPECT_EQ(posted, std::vector<std::string>{"MSG_ON_LIVE_ROOM_BALANCE"});
        } else {
            EXPECT_EQ(room->liveState, c.stateBefore);
            EXPECT_EQ(room->myPoints, 0);
            EXPECT_TRUE(posted.empty());
        }
        scene->onExit();
        scene->release();
        ocean->release();
    }
}

} // namespace
