// The base scene's replay of the purchases the store still holds, through the
// store stand-in (over JNI) and the dev server (the ctest fixture's run):
// when it starts, what it consumes and reports, and that a purchase is
// credited once whatever was lost on the way.
#include "AppJvm.h"
#include "FreshReplay.h"

#include "app/GameScene.h"
#include "app/platform/PaymentClient.h"
#include "engine/jni/JniHelper.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "support/PrivateDevserver.h"
#include "support/StoreRoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using slots_kelvo::GameScene;
using slots_kelvo::PaymentClient;
using slots_kelvo::SlotsKelvoClient;

const char* const kTier1 = "kelvo.coins.tier1";
// What the server credits for one kTier1 purchase. The tests add it to the starting balance to
// tell one credit from two.
constexpr long long kTier1Coins = 20000;

// Sets up a store that holds purchases and a server that credits them, then lets the scene work
// through them. StoreRoad records the server replies and consumes in trace and the coins shown,
// which the tests compare with the balance stored by the server.
class PurchaseReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevserverPorts ports;
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            // Skipping leaves SetUp at once with road still null. TearDown runs all the same, so
            // it must cope with that.
            GTEST_SKIP() << unusable;
        }
        // The replay's progress is in static members of GameScene, such as pendingProductIds and
        // replayStep. They outlive the scene and would carry over into the next test.
        forgetTheReplay();
        road = std::make_unique<StoreRoad>(javaDataFolder().path());
    }
    void TearDown() override {
        road.reset();
        SlotsKelvoClient::destroyInstance();
        PaymentClient::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
        engine::Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }

    void runScene() {
        engine::Director::getInstance()->runWithScene(GameScene::create(nullptr, -1));
        // Runs one frame so that the scene is up before the test sends it any event.
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // Rewrites every "applyPurchaseCB" reply before the scene reads it.
    void rewriteReplies(std::function<void(slots_kelvo::ValueMap&)> rewrite) {
        // Priority -2 puts this listener ahead of the scene's own. The event carries a pointer to
        // the response, so a change made to its result here is what the scene then reads. The
        // listener belongs to the current director and must be added again after a TearDown.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            engine::EventListenerCustom::create("applyPurchaseCB",
                                                [rewrite](engine::EventCustom* e) {
                                                    rewrite(static_cast<slots_kelvo::SlotsKelvoResponse*>(
                                                                e->getUserData())
                                                                ->result);
                                                }),
            -2);
    }
    // Waits for the replay to have consumed `count` purchases.
    void consumedByTheReplay(size_t count) {
        // The count is of all consumes since road was made, not since this call. A failed ASSERT
        // leaves only this helper, so after a timeout the test goes on and its later checks fail
        // as well.
        ASSERT_TRUE(StoreRoad::framesUntil([&] { return road->consumes.size() >= count; }))
            << testing::PrintToString(road->trace);
    }
    // Every coin the server credited was shown, once.
    void creditedOnce(int packages) {
        const long long stored = road->serverCoins();
        // With one package the balance must be the starting coins plus 20000. A second credit
        // would make it 40000 and fail here.
        EXPECT_EQ(stored, road->startCoins + packages * kTier1Coins);
        // Compared separately because the screen can be wrong while the server is right, for
        // instance when a reply is added to the display twice.
        EXPECT_EQ(road->shownCoins, stored);
        EXPECT_EQ(road->ownedAtTheStore(), 0) << "left unconsumed";
    }

    std::unique_ptr<StoreRoad> road;
};

TEST_F(PurchaseReplayTest, the_consume_and_the_sale_report_name_the_pending_purchase_whatever_the_reply_says) {
    struct Case {
        const char* name;
        std::function<void(slots_kelvo::ValueMap&)> rewrite;
    };
    const Case cases[] = {
        {"as the server sent it", [](slots_kelvo::ValueMap&) {}},
        {"without the product", [](slots_kelvo::ValueMap& reply) { reply.erase("sku"); }},
        {"naming another product",
         [](slots_kelvo::ValueMap& reply) { reply["sku"] = slots_kelvo::Value("kelvo.coins.tier2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        road->logIn("names");
        road->ownAtTheStore(kTier1, false);
        const std::string orderId = road->lastPaid.orderId;
        runScene();
        // Has to come before onPaymentReady, which starts the replay. Added later, it could miss
        // the only reply.
        rewriteReplies(c.rewrite);
        // Billing reports it is ready while the connection is up.
        PaymentClient::getInstance()->onPaymentReady();
        consumedByTheReplay(1);
        EXPECT_EQ(road->trace, (std::vector<std::string>{"server 200", "consume 20000"}));
        // The consume must name the product the store holds even when the reply names tier2 or
        // nothing at all. Otherwise the real purchase would stay owned.
        EXPECT_EQ(road->consumes, std::vector<std::string>{std::string(kTier1) + " " + orderId});
        EXPECT_EQ(engine::JniHelper::callStaticStringMethod("com/brontek/slots/kelvo/PlatformRequests", "last"),
                  "sendGAEcommerce " + std::string(kTier1) + " " + orderId + " coin 1.99");
        creditedOnce(1);
        // Each case gets a new director, road and replay state. The SetUp after the last case is
        // matched by the TearDown that the framework runs at the end of the test.
        TearDown();
        SetUp();
    }
}

TEST_F(PurchaseReplayTest, the_connection_coming_up_replays_what_the_store_holds) {
    road->logIn("connection");
    road->ownAtTheStore(kTier1, false);
    road->ownAtTheStore("kelvo.coins.tier2", false);
    // The scene starts without a connection, and the test calls neither onPaymentReady nor
    // queryInventory, so logging in again is what has to set off the replay.
    SlotsKelvoClient::getInstance()->disconnect();
    runScene();
    road->logInAgain();
    consumedByTheReplay(2);
    // The purchases go strictly one after the other: the second is sent for verification only
    // after the first has been consumed.
    EXPECT_EQ(road->trace, (std::vector<std::string>{"server 200", "consume 20000", "server 200", "consume 20000"}));
    const long long stored = road->serverCoins();
    // The two products are worth 20000 and 60000, so the balance rises by 80000.
    EXPECT_EQ(stored, road->startCoins + kTier1Coins + 60000);
    EXPECT_EQ(road->shownCoins, stored);
    EXPECT_EQ(road->ownedAtTheStore(), 0);
}

TEST_F(PurchaseReplayTest, a_verification_that_could_not_be_sent_goes_out_once_the_connection_is_up) {
    road->logIn("unsent");
    road->ownAtTheStore(kTier1, false);
    SlotsKelvoClient::getInstance()->disconnect();
    runScene();
    PaymentClient::getInstance()->queryInventory();
    // The inventory comes from the store and needs no server, so the pending list fills even while
    // the connection is down.
    ASSERT_TRUE(StoreRoad::framesUntil([] { return !GameScene::pendingProductIds.empty(); }));
    // The cursor must stay on the first purchase. Moving past one that could not be sent would
    // leave it uncredited when the connection returns.
    EXPECT_EQ(GameScene::pendingCursor, 0) << "skipped while nothing could be sent";
    EXPECT_TRUE(road->trace.empty());

    road->logInAgain();
    consumedByTheReplay(1);
    EXPECT_EQ(road->trace, (std::vector<std::string>{"server 200", "consume 20000"}));
    creditedOnce(1);
}

TEST_F(PurchaseReplayTest, a_verification_whose_reply_was_lost_is_sent_again_and_credited_once) {
    road->logIn("lost-reply");
    road->ownAtTheStore(kTier1, false);
    runScene();
    // The server applies it, but its reply never reaches the scene.
    bool swallowed = false;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        engine::EventListenerCustom::create("applyPurchaseCB",
                                            [&swallowed](engine::EventCustom* e) {
                                                if (!swallowed) {
                                                    swallowed = true;
                                                    // Keeps the event from the listeners after this one,
                                                    // the scene's included. Only the first reply is held
                                                    // back, so the answer to the repeated request gets
                                                    // through.
                                                    e->stopPropagation();
                                                }
                                            }),
        -2);
    PaymentClient::getInstance()->queryInventory();
    ASSERT_TRUE(StoreRoad::framesUntil([&] { return swallowed; }));
    // The scene is still waiting for the reply it never got, although the coins are already on the
    // server, as the next check shows.
    EXPECT_EQ(GameScene::replayStep, GameScene::ReplayStep::VERIFYING);
    const long long applied = road->serverCoins();
    EXPECT_EQ(applied, road->startCoins + kTier1Coins);

    SlotsKelvoClient::getInstance()->disconnect();
    road->logInAgain();
    consumedByTheReplay(1);
    // The repeated request gets 503 because the order was credited the first time. The replay must
    // still consume on that answer, or the product would stay owned for good. The swallowed 200
    // does not appear in the trace.
    EXPECT_EQ(road->trace, (std::vector<std::string>{"server 503", "consume 20000"}));
    creditedOnce(1);
}

} // namespace
