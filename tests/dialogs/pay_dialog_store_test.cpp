// The purchase road through the real store stand-in (over JNI) and the dev
// server: every store result, server code and consume result the flow
// meets, in each purchase state, and what the server and the player's
// label end with.
#include "RecordingPayDialog.h"
#include "StoreRoad.h"

#include "dialogs/CoinShop.h"
#include "dialogs/CoinShopItem.h"
#include "support/JvmTestEnvironment.h"

#include <string>
#include <vector>

const TempFolder& storeDataFolder() {
    static const TempFolder folder;
    return folder;
}

namespace {

::testing::Environment* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(
    new kelvo_test::JvmTestEnvironment({}, {"-Dkelvo.data.dir=" + storeDataFolder().path()}));

using engine::JniHelper;
using Trace = std::vector<std::string>;

const char* const kTier1 = "kelvo.coins.tier1";
constexpr long long kTier1Coins = 20000;

class PayDialogStoreTest : public StoreRoadTest {};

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
        int owned;
    };
    auto nothing = [] {};
    auto failPurchase = [](int storeCode) {
        return [storeCode] { JniHelper::callStaticVoidMethod(kStore, "failNextPurchase", storeCode); };
    };
    auto failConsume = [] { JniHelper::callStaticVoidMethod(kStore, "failNextConsume", 6); };
    auto forge = [] { JniHelper::callStaticVoidMethod(kStore, "forgeNextPurchase"); };
    auto owned = [this](bool applied) { return [this, applied] { ownAtTheStore(kTier1, applied); }; };
    // Owned, and once its consume has ended the store answers the new payment with `storeCode`.
    auto ownedThenPaid = [this](int storeCode) {
        return [this, storeCode] {
            ownAtTheStore(kTier1, false);
            onConsume = [storeCode] { JniHelper::callStaticVoidMethod(kStore, "failNextPurchase", storeCode); };
        };
    };
    auto ownedNotConsumed = [this] {
        ownAtTheStore(kTier1, false);
        JniHelper::callStaticVoidMethod(kStore, "failNextConsume", 6);
    };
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
        {"owned, consumed, owned again", {{ownedThenPaid(7), {"store 20007", "server 200", "consume 20000", "store 20007", "result -1"}}},
         1, 0},
        {"owned, consumed, then cancelled",
         {{ownedThenPaid(1), {"store 20007", "server 200", "consume 20000", "store 20002", "result 1"}}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((storeDataFolder().path() + "kelvo-store-purchases").c_str());
        logIn("state");
        RecordingPayDialog* dialog = show(RecordingPayDialog::create());
        dialog->heard = [this](int code) { trace.push_back("result " + std::to_string(code)); };
        for (const Purchase& purchase : c.purchases) {
            purchase.arrange();
            trace.clear();
            dialog->purchase(coinPackage(kTier1, kTier1Coins));
            ASSERT_TRUE(framesUntil([&] { return trace.size() >= purchase.trace.size(); })) << testing::PrintToString(trace);
            EXPECT_EQ(trace, purchase.trace);
            EXPECT_EQ(dialog->getPurchaseState(), slots_kelvo::PayDialogLayer::STATE_NORMAL);
        }
        dialog->exit(true);
        input.stepFrames(1);
        const long long stored = serverCoins();
        EXPECT_EQ(stored, startCoins + c.credited * kTier1Coins);
        EXPECT_EQ(shownCoins, stored) << "the label and the server part";
        EXPECT_EQ(ownedAtTheStore(), c.owned);
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
    }
}

TEST_F(PayDialogStoreTest, a_purchase_whose_verification_cannot_be_sent_waits_and_stays_with_the_store) {
    logIn("offline");
    RecordingPayDialog* dialog = show(RecordingPayDialog::create());
    slots_kelvo::SlotsKelvoClient::getInstance()->disconnect();
    dialog->purchase(coinPackage(kTier1, kTier1Coins));
    ASSERT_TRUE(framesUntil([&] { return !trace.empty(); }));
    input.stepFrames(30);
    EXPECT_EQ(trace, Trace{"store 20000"});
    EXPECT_TRUE(dialog->results.empty()) << "no server, no outcome";
    EXPECT_TRUE(dialog->isClosable());
    EXPECT_EQ(ownedAtTheStore(), 1) << "the paid purchase was lost";
}

TEST_F(PayDialogStoreTest, a_coin_package_bought_in_the_store_raises_the_server_and_the_label_by_its_coins_once) {
    logIn("coin-shop");
    record("MSG_COIN_PURCHASED_OK");
    slots_kelvo::CoinShop* shop = show(slots_kelvo::CoinShop::create("lobby"));
    ASSERT_TRUE(framesUntil([&] { return !shop->getRows().empty(); }));
    input.stepFrames(30);
    // The second row: 60,000 coins and a 20% bonus shown.
    tapOn(shop->getRows().at(1));
    tapOn(findButton(shop, "bt_coins_store_buy_nor.png"));
    ASSERT_TRUE(framesUntil([&] { return findButton(shop, "bt_ok_nor.png") != nullptr; }));
    EXPECT_EQ(trace, (Trace{"store 20000", "server 200", "consume 20000"}));
    EXPECT_TRUE(calls.empty()) << "shown before OK";
    tapOn(findButton(shop, "bt_ok_nor.png"));
    EXPECT_FALSE(inScene(shop));

    const long long stored = serverCoins();
    EXPECT_EQ(calls, std::vector<std::string>{"MSG_COIN_PURCHASED_OK " + std::to_string(stored - startCoins)});
    EXPECT_EQ(shownCoins, stored);
    EXPECT_EQ(stored - startCoins, 60000) << "what the dev server credits for the package";
    EXPECT_EQ(ownedAtTheStore(), 0);
}

} // namespace
