// The purchase road through the real store stand-in (over JNI) and the dev
// server: every store result, server code and consume result the flow
// meets, in each purchase state, and what the server and the player's
// label end with.
#include "RecordingPayDialog.h"
#include "ShopDialogTest.h"

#include "dialogs/CoinShop.h"
#include "dialogs/CoinShopItem.h"
#include "support/JvmTestEnvironment.h"
#include "support/PrivateDevserver.h"
#include "support/StoreRoad.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The folder the Java side keeps its files in for this program.
const TempFolder& storeDataFolder() {
    // Made on first use, because the environment below asks for its path while globals are still
    // being set up. As a static it stays until the program ends, so the folder outlasts the tests.
    static const TempFolder folder;
    return folder;
}

::testing::Environment* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(
    new kelvo_test::JvmTestEnvironment({}, {"-Dkelvo.data.dir=" + storeDataFolder().path()}));

using engine::JniHelper;
using Trace = std::vector<std::string>;

const char* const kTier1 = "kelvo.coins.tier1";
// Used to work out the server's balance: each credited package must raise it by this much.
constexpr long long kTier1Coins = 20000;

const char* const kStore = StoreRoad::kStore;

// Runs each test against a dev server and the Java store. The road object drives the store, logs
// the player in and writes down each answer as a line of its trace, in order of arrival.
class PayDialogStoreTest : public ShopDialogTest {
protected:
    void SetUp() override {
        ShopDialogTest::SetUp();
        DevserverPorts ports;
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            // A skip here also skips the test body, but TearDown still runs; with road left null
            // its reset does nothing.
            GTEST_SKIP() << unusable;
        }
        road = std::make_unique<StoreRoad>(storeDataFolder().path());
    }
    void TearDown() override {
        // The road goes before the client, which in turn goes before the base fixture is taken
        // down.
        road.reset();
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        ShopDialogTest::TearDown();
    }
    static bool framesUntil(const std::function<bool()>& done) { return StoreRoad::framesUntil(done); }

    std::unique_ptr<StoreRoad> road;
};

// Each case logs in, makes its purchases through one dialog and compares the whole trace: store
// answer, server code, consume answer and the result the dialog reports. Afterwards it compares
// the balance at the server, the label and what the store still owns.
TEST_F(PayDialogStoreTest, every_store_server_and_consume_answer_in_each_state_ends_the_purchase_its_way) {
    struct Purchase {
        // What the store holds and is told before the purchase.
        std::function<void()> arrange;
        Trace trace;
    };
    struct Case {
        const char* name;
        std::vector<Purchase> purchases;
        // Packages the server credited in all, and purchases the store still holds at the end.
        int credited;
        // One is left when a purchase was paid but never consumed, as after a failed consume or a
        // refusal by the server.
        int owned;
    };
    auto nothing = [] {};
    auto failPurchase = [](int storeCode) {
        // The code is copied into the inner lambda, which runs long after this call has returned.
        // Code 1 arrives in the trace as 20002 and code 6 as 20006, so the two numberings do not
        // simply differ by 20000.
        return [storeCode] { JniHelper::callStaticVoidMethod(kStore, "failNextPurchase", storeCode); };
    };
    auto failConsume = [] { JniHelper::callStaticVoidMethod(kStore, "failNextConsume", 6); };
    auto forge = [] { JniHelper::callStaticVoidMethod(kStore, "forgeNextPurchase"); };
    // The flag says whether the server has already credited the owned purchase. It decides the
    // first server answer: 200 when not yet credited, 503 when it was.
    auto owned = [this](bool applied) { return [this, applied] { road->ownAtTheStore(kTier1, applied); }; };
    // Owned, and once its consume has ended the store answers the new payment with `storeCode`.
    auto ownedThenPaid = [this](int storeCode) {
        return [this, storeCode] {
            road->ownAtTheStore(kTier1, false);
            // Armed only after the consume, because the first payment must still answer 20007.
            // Armed earlier, the failure would meet that payment instead of the second.
            road->onConsume = [storeCode] { JniHelper::callStaticVoidMethod(kStore, "failNextPurchase", storeCode); };
        };
    };
    auto ownedNotConsumed = [this] {
        road->ownAtTheStore(kTier1, false);
        JniHelper::callStaticVoidMethod(kStore, "failNextConsume", 6);
    };
    // An owned purchase takes a longer road: it is verified and consumed first, then the store is
    // paid again. So one press can end in two credits, the old purchase and the new one. When a
    // consume fails after a 200, the next press meets 503 for the same purchase and goes on from
    // there.
    const Case cases[] = {
        {"paid, applied, consumed",
         {{nothing, {"store 20000", "server 200", "consume 20000", "result 0"}}}, 1, 0},
        {"paid, applied, the consume failed: credited all the same",
         {{failConsume, {"store 20000", "server 200", "consume 20006", "result 0"}}}, 1, 1},
        {"cancelled at the store", {{failPurchase(1), {"store 20002", "result 1"}}}, 0, 0},
        {"the store failed", {{failPurchase(6), {"store 20006", "result -1"}}}, 0, 0},
        {"a forged purchase the server refuses",
         {{forge, {"store 20000", "server 507", "result -1"}}}, 0, 1},
        {"owned and never credited: credited, consumed, paid again",
         {{owned(false),
           {"store 20007", "server 200", "consume 20000", "store 20000", "server 200", "consume 20000", "result 0"}}},
         2, 0},
        {"owned and credited before: consumed, paid again",
         {{owned(true),
           {"store 20007", "server 503", "consume 20000", "store 20000", "server 200", "consume 20000", "result 0"}}},
         2, 0},
        {"owned, its consume failed; the next purchase runs the whole road again",
         {{ownedNotConsumed, {"store 20007", "server 200", "consume 20006", "result -1"}},
          {nothing,
           {"store 20007", "server 503", "consume 20000", "store 20000", "server 200", "consume 20000", "result 0"}}},
         2, 0},
        {"owned, consumed, owned again",
         {{ownedThenPaid(7), {"store 20007", "server 200", "consume 20000", "store 20007", "result -1"}}}, 1, 0},
        {"owned, consumed, then cancelled",
         {{ownedThenPaid(1), {"store 20007", "server 200", "consume 20000", "store 20002", "result 1"}}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        road->emptyTheStore();
        road->logIn("state");
        RecordingPayDialog* dialog = show(RecordingPayDialog::create());
        // Results go into the same trace as the store and server answers, so their order among
        // them is checked too.
        dialog->heard = [this](int code) { road->trace.push_back("result " + std::to_string(code)); };
        for (const Purchase& purchase : c.purchases) {
            purchase.arrange();
            // Cleared after arrange, so that nothing it sets off counts towards the purchase.
            road->trace.clear();
            dialog->purchase(coinPackage(kTier1, kTier1Coins));
            // Waits for as many lines as expected, not for the right ones; the comparison below
            // then shows what came instead.
            ASSERT_TRUE(framesUntil([&] { return road->trace.size() >= purchase.trace.size(); }))
                << testing::PrintToString(road->trace);
            EXPECT_EQ(road->trace, purchase.trace);
            // The dialog must be ready for another purchase whatever the result, and the case with
            // two purchases depends on it.
            EXPECT_EQ(dialog->getPurchaseState(), slots_kelvo::PayDialogLayer::STATE_NORMAL);
        }
        // The dialog leaves before the label is read, since no OK is pressed here and a credit may
        // be shown only on leaving.
        dialog->exit(true);
        input.stepFrames(1);
        const long long stored = road->serverCoins();
        // For an owned purchase paid again this is the start plus 2 * 20000 = 40000. The old
        // purchase counts as well, because arrange runs after the login that fixed startCoins.
        EXPECT_EQ(stored, road->startCoins + c.credited * kTier1Coins);
        EXPECT_EQ(road->shownCoins, stored) << "the label and the server disagree";
        EXPECT_EQ(road->ownedAtTheStore(), c.owned);
        // The next case logs in anew, so neither the client nor the player's state may carry over.
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
    }
}

TEST_F(PayDialogStoreTest, a_purchase_whose_verification_cannot_be_sent_waits_and_stays_with_the_store) {
    road->logIn("offline");
    RecordingPayDialog* dialog = show(RecordingPayDialog::create());
    // Cut off after the login and before the purchase: the store can still take the payment, but
    // the verification has no way out.
    slots_kelvo::SlotsKelvoClient::getInstance()->disconnect();
    dialog->purchase(coinPackage(kTier1, kTier1Coins));
    ASSERT_TRUE(framesUntil([&] { return !road->trace.empty(); }));
    // Extra frames give a late server line or a result the chance to appear before the trace is
    // compared.
    input.stepFrames(30);
    EXPECT_EQ(road->trace, Trace{"store 20000"});
    EXPECT_TRUE(dialog->results.empty()) << "no server, no outcome";
    // With no outcome to wait for, the player must still be able to leave the dialog.
    EXPECT_TRUE(dialog->isClosable());
    EXPECT_EQ(road->ownedAtTheStore(), 1) << "the paid purchase was lost";
}

TEST_F(PayDialogStoreTest, a_coin_package_bought_in_the_store_raises_the_server_and_the_label_by_its_coins_once) {
    road->logIn("coin-shop");
    record("MSG_COIN_PURCHASED_OK");
    slots_kelvo::CoinShop* shop = show(slots_kelvo::CoinShop::create("lobby"));
    ASSERT_TRUE(framesUntil([&] { return !shop->getRows().empty(); }));
    input.stepFrames(30);
    // The second row: 60,000 coins and a 20% bonus shown.
    tapOn(shop->getRows().at(1));
    tapOn(findButton(shop, "bt_coins_store_buy_nor.png"));
    // The OK button belongs to the result panel, so its appearance marks the end of the purchase.
    ASSERT_TRUE(framesUntil([&] { return findButton(shop, "bt_ok_nor.png") != nullptr; }));
    EXPECT_EQ(road->trace, (Trace{"store 20000", "server 200", "consume 20000"}));
    EXPECT_TRUE(calls.empty()) << "shown before OK";
    tapOn(findButton(shop, "bt_ok_nor.png"));
    EXPECT_FALSE(inScene(shop));

    const long long stored = road->serverCoins();
    // The amount in the message is the rise of the server's balance, not a figure taken from the
    // shop row.
    EXPECT_EQ(calls, std::vector<std::string>{"MSG_COIN_PURCHASED_OK " + std::to_string(stored - road->startCoins)});
    EXPECT_EQ(road->shownCoins, stored);
    // The 20% bonus on the row is not added on top: 60000 is credited, not 72000.
    EXPECT_EQ(stored - road->startCoins, 60000) << "what the dev server credits for the package";
    EXPECT_EQ(road->ownedAtTheStore(), 0);
}

} // namespace
