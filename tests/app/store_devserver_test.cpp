// The store stand-in's purchases and the Java side's server requests against
// the dev server (the ctest fixture's run, in KELVO_DEVSERVER_DIR): what the
// store signs, the server verifies and credits.
#include "PaymentEvents.h"
#include "app/platform/PaymentCode.h"
#include "engine/jni/JniHelper.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "support/NewDevice.h"
#include "support/PrivateDevserver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PaymentClient;
using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::SlotsKelvoResponse;
using slots_kelvo::ValueMap;

// The class whose static methods the tests call over JNI to make requests start on the Java side.
const char* const kCalls = "com/brontek/slots/kelvo/NativeCalls";

// One server event with its own copy of the result, so that a test can read it after the dispatch
// is over.
struct HeardReply {
    std::string event;
    ValueMap result;
};

// A device no earlier run of the server has seen.
std::string freshDevice(const char* name) {
    return newDeviceId(std::string("bridge-") + name);
}

// Joins the two halves of a purchase: storeAnswer() gets signed data from the store and apply()
// hands it to the server. Both wait by running frames until a new event is recorded, so a test
// reads as a plain sequence of requests and answers.
class StoreDevserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevserverPorts ports;
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        payments = std::make_unique<PaymentEvents>();
        for (const char* name : {"connectCB", "applyPurchaseCB", "updateRegistrationInfoCB"}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom* event) {
                    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
                    // An event without a response is recorded with an empty map, so waiting for it
                    // still ends.
                    replies.push_back(HeardReply{name, response ? response->result : ValueMap()});
                });
        }
        client = SlotsKelvoClient::getInstance();
    }
    void TearDown() override {
        // The recorder may not exist if SetUp skipped the test, and resetting an empty pointer
        // does nothing.
        payments.reset();
        SlotsKelvoClient::destroyInstance();
        PaymentClient::destroyInstance();
        engine::Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }

    // The next reply `event` after `request`; empty when none came.
    ValueMap reply(const char* event, const std::function<void()>& request) {
        // Only replies recorded from here on count. A second request of the same kind must not be
        // answered by the reply to the first.
        const size_t before = replies.size();
        request();
        // Holds the index plus one, so that 0 can mean nothing was found: a match at index 4 gives
        // 5 and returns replies[4]. Other events that arrive in between are passed over.
        size_t found = 0;
        EXPECT_TRUE(runFramesUntil([&] {
            for (size_t i = before; i < replies.size(); ++i) {
                if (replies[i].event == event) {
                    found = i + 1;
                    return true;
                }
            }
            return false;
        })) << "no " << event;
        return found ? replies[found - 1].result : ValueMap();
    }

    // The next store result after `request`.
    std::shared_ptr<slots_kelvo::PaymentResponse> storeAnswer(const std::function<void()>& request) {
        const size_t before = payments->heard.size();
        request();
        EXPECT_TRUE(payments->runUntilHeard(before + 1)) << "the store did not answer";
        // After a timeout this gives an empty response instead of null, as the callers read its
        // fields directly.
        return payments->heard.size() > before ? payments->heard[before].response
                                               : retained(slots_kelvo::PaymentResponse::create());
    }

    // The player's coins after logging in as a new device.
    long long logIn(const char* name) {
        const std::string device = freshDevice(name);
        ValueMap connected = reply("connectCB", [&] {
            // The account has to be set before connecting, since the login made by connect() is
            // for that device.
            client->setAccount(device.c_str(), "", "");
            client->connect();
        });
        EXPECT_EQ(connected["code"].asInt(), 200);
        return connected["user"].asValueMap()["coins"].asLongLong();
    }

    // The server's reply to applying `purchase` with `action`.
    ValueMap apply(const slots_kelvo::PaymentResponse& purchase, const char* action) {
        return reply("applyPurchaseCB", [&] {
            slots_kelvo::ValueVector items;
            // The data and the signature are passed on exactly as the store gave them, because the
            // server verifies the one against the other.
            client->applyPurchase(purchase.orderId, "android", purchase.sku, action, items, purchase.purchaseData,
                                  purchase.signature);
        });
    }

    SlotsKelvoClient* client = nullptr;
    // Fetched while the fixture is being built, before SetUp. TearDown destroys the client, and
    // since each test has its own fixture, the next one fetches a new client.
    PaymentClient* store = PaymentClient::getInstance();
    std::unique_ptr<PaymentEvents> payments;
    std::vector<HeardReply> replies;
};

TEST_F(StoreDevserverTest, a_store_purchase_is_verified_and_credited_once_by_the_server) {
    const long long coins = logIn("purchase");
    auto paid = storeAnswer([&] { store->pay("kelvo.coins.tier1"); });
    ASSERT_EQ(paid->code, slots_kelvo::PAYMENT_OK);

    ValueMap applied = apply(*paid, "APPLY_ACTION_PURCHASE");
    EXPECT_EQ(applied["code"].asInt(), 200) << applied["errMsg"].asString();
    // The server uses the store's order id as its transaction id, which ties its reply to the
    // purchase.
    EXPECT_EQ(applied["transactionId"].asString(), paid->orderId);
    EXPECT_EQ(applied["user"].asValueMap()["coins"].asLongLong(), coins + 20000);

    // The product is still owned, so the store would offer this purchase again. The server must
    // recognise the order and answer 503 without crediting it a second time.
    EXPECT_EQ(apply(*paid, "APPLY_ACTION_PURCHASE")["code"].asInt(), 503) << "applied twice";
    EXPECT_EQ(storeAnswer([&] { store->consume("kelvo.coins.tier1"); })->code, slots_kelvo::PAYMENT_OK);
}

TEST_F(StoreDevserverTest, each_unconsumed_purchase_of_the_inventory_is_applied_by_the_server) {
    const long long coins = logIn("inventory");
    for (const char* sku : {"kelvo.coins.tier2", "kelvo.coins.tier3"}) {
        ASSERT_EQ(storeAnswer([&] { store->pay(sku); })->code, slots_kelvo::PAYMENT_OK);
    }
    // The response is kept as it was when the store answered, so consuming products inside the
    // loop does not shift the rows.
    auto owned = storeAnswer([&] { store->queryInventory(); });
    ASSERT_EQ(owned->skus.size(), 2u);

    long long credited = coins;
    for (size_t row = 0; row < owned->skus.size(); ++row) {
        // Puts one row of the parallel lists together as a single purchase, the form that apply()
        // takes.
        slots_kelvo::PaymentResponse purchase;
        purchase.sku = owned->skus[row];
        purchase.orderId = owned->orderIds[row];
        purchase.purchaseData = owned->purchaseDatas[row];
        purchase.signature = owned->signatures[row];
        ValueMap applied = apply(purchase, "APPLY_ACTION_QUERY");
        EXPECT_EQ(applied["code"].asInt(), 200) << purchase.sku << ": " << applied["errMsg"].asString();
        EXPECT_EQ(applied["action"].asString(), "APPLY_ACTION_QUERY");
        // Replaced, not summed: each reply carries the whole balance, so the last one already
        // includes both credits.
        credited = applied["user"].asValueMap()["coins"].asLongLong();
        EXPECT_EQ(storeAnswer([&] { store->consume(purchase.sku); })->code, slots_kelvo::PAYMENT_OK);
    }
    // Tier 2 brings 60000 and tier 3 brings 140000, so the balance ends 200000 above the start.
    EXPECT_EQ(credited, coins + 60000 + 140000);
    EXPECT_TRUE(storeAnswer([&] { store->queryInventory(); })->skus.empty());
}

TEST_F(StoreDevserverTest, a_registration_id_from_the_java_side_reaches_the_server) {
    // Logged in first, so that there is a connection for the id to travel over.
    logIn("registration");
    ValueMap updated = reply("updateRegistrationInfoCB", [] {
        // The Java call returns nothing. The path through native code to the server shows only in
        // the reply event that is waited for.
        engine::JniHelper::callStaticVoidMethod(kCalls, "updateRegistrationId", "push-token-1");
    });
    EXPECT_EQ(updated["code"].asInt(), 200);
}

TEST_F(StoreDevserverTest, a_disconnect_request_from_the_java_side_closes_the_connection_on_the_engine_thread) {
    engine::JniHelper::callStaticVoidMethod(kCalls, "disconnect");
    // Runs the queued request now, while there is no connection. Left in the queue, it could close
    // the one that logIn makes below.
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(client->isConnected()) << "not connected: nothing to do";

    logIn("disconnect");
    ASSERT_TRUE(client->isConnected());
    engine::JniHelper::callStaticVoidMethod(kCalls, "disconnect");
    // The Java call only queues the disconnect, so the connection must still be up when it
    // returns. The next frame carries it out on the engine thread.
    EXPECT_TRUE(client->isConnected()) << "closed on a Java thread";
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(client->isConnected());
}

} // namespace
