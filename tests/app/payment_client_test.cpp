// The payment client with the Java side's store stand-in behind it: requests
// go out through the bridge, results come back as custom events.
#include "AppJvm.h"
#include "PaymentEvents.h"
#include "StoreSignature.h"
#include "app/platform/PaymentCode.h"
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PaymentClient;
using slots_kelvo::PaymentResponse;
using Texts = std::vector<std::string>;

// JNI names a class with slashes instead of dots. The tests call this class directly to make its
// next purchase or consume fail or be forged.
const char* const kStore = "com/brontek/slots/kelvo/StandInStore";

std::string inventoryFile() {
    return javaDataFolder().path() + "kelvo-store-purchases";
}

// The text of `key` in flat JSON such as the store's purchase data.
std::string jsonText(const std::string& json, const std::string& key) {
    // The key goes into the pattern unescaped, so it must hold no regex characters. The value ends
    // at the next quote: {"orderId":"A1"} gives A1 for "orderId". A missing key and an empty value
    // both give an empty string, so a test that needs the field must check that it is not empty.
    std::smatch match;
    const std::regex field("\"" + key + "\":\"([^\"]*)\"");
    return std::regex_search(json, match, field) ? match[1].str() : std::string();
}

// Gives each test a client and a recorder of its events. Tests send a request through answer(),
// which runs until one more event is heard and returns that event, so requests go out one at a
// time and each result belongs to the request before it.
class PaymentClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store keeps unconsumed purchases in this file, so one left by an earlier test would
        // make a later pay() answer "already owned". A missing file is fine, as the result of the
        // removal is ignored.
        std::remove(inventoryFile().c_str());
        engine::Director::getInstance();
        events = std::make_unique<PaymentEvents>();
        client = PaymentClient::getInstance();
    }
    void TearDown() override {
        events.reset();
        // The client and the director are singletons that outlive the fixture, so they are
        // destroyed here for the next test to start with new ones.
        PaymentClient::destroyInstance();
        engine::Director::destroyInstance();
    }

    // The next store result, after `request`.
    HeardPayment answer(const std::function<void()>& request) {
        // Counted before the request is made, so that an event dispatched during the request
        // itself is not missed. With 2 events heard before, it waits for 3 and returns the one at
        // index 2.
        const size_t before = events->heard.size();
        request();
        EXPECT_TRUE(events->runUntilHeard(before + 1)) << "the store did not answer";
        if (events->heard.size() > before) {
            return events->heard[before];
        }
        // The missing answer is already recorded as a failure. An empty response lets the callers,
        // which read response without a null check, fail on their values instead of crashing.
        return HeardPayment{"", {}, retained(PaymentResponse::create())};
    }

    PaymentClient* client = nullptr;
    std::unique_ptr<PaymentEvents> events;
};

TEST_F(PaymentClientTest, is_one_client_until_destroyed) {
    EXPECT_EQ(PaymentClient::getInstance(), client);
    PaymentClient::destroyInstance();
    // Only checked against null, not against the old pointer: a new client may be given the
    // address of the destroyed one. From here on the member client points to the destroyed object
    // and must not be used.
    EXPECT_NE(PaymentClient::getInstance(), nullptr);
}

// No frame is run between the calls and the count, so the test fails if an event is queued for
// later instead of being dispatched inside the call.
TEST_F(PaymentClientTest, results_are_dispatched_at_once_with_the_response_as_data) {
    PaymentResponse* response = PaymentResponse::create();
    response->code = slots_kelvo::PAYMENT_USER_CANCELLED;
    response->sku = "kelvo.coins.tier1";
    client->onPayFinished(response);
    client->onConsumeFinished(response);
    client->onQueryInventoryFinished(response);
    client->onPaymentReady();
    ASSERT_EQ(events->heard.size(), 4u);
    const Texts expected{"onPayFinished", "onConsumeFinished", "onQueryInventoryFinished", "onPaymentReady"};
    // Stops at 3 because the fourth event, onPaymentReady, carries no response to read.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events->heard[i].event, expected[i]);
        EXPECT_EQ(events->heard[i].response->code, slots_kelvo::PAYMENT_USER_CANCELLED);
        EXPECT_EQ(events->heard[i].response->sku, "kelvo.coins.tier1");
    }
    EXPECT_EQ(events->heard[3].event, expected[3]);
    EXPECT_EQ(events->heard[3].response, nullptr);
}

TEST_F(PaymentClientTest, a_purchase_arrives_signed_by_the_store_for_its_product) {
    ASSERT_TRUE(client->isPaymentReady());
    const HeardPayment paid = answer([&] { client->pay("kelvo.coins.tier1"); });
    EXPECT_EQ(paid.event, "onPayFinished");
    EXPECT_EQ(paid.response->code, slots_kelvo::PAYMENT_OK);
    EXPECT_EQ(paid.response->sku, "kelvo.coins.tier1");
    EXPECT_FALSE(paid.response->orderId.empty());
    EXPECT_EQ(jsonText(paid.response->purchaseData, "orderId"), paid.response->orderId);
    EXPECT_EQ(jsonText(paid.response->purchaseData, "productId"), "kelvo.coins.tier1");
    EXPECT_FALSE(jsonText(paid.response->purchaseData, "purchaseToken").empty());
    EXPECT_TRUE(signedByTheStore(paid.response->purchaseData, paid.response->signature));
    // One added space must break the signature, which shows that it covers the exact text. The
    // purchase data therefore has to be passed on byte for byte, not parsed and written again.
    EXPECT_FALSE(signedByTheStore(paid.response->purchaseData + " ", paid.response->signature)) << "the check must be able to fail";
    EXPECT_EQ(answer([&] { client->consume("kelvo.coins.tier1"); }).response->code, slots_kelvo::PAYMENT_OK);
}

// Follows one product through its whole cycle: bought, refused while owned, consumed, refused as
// not owned, then bought again under a new order id.
TEST_F(PaymentClientTest, an_owned_product_is_consumed_before_it_can_be_bought_again) {
    const HeardPayment first = answer([&] { client->pay("kelvo.spell.bomb"); });
    ASSERT_EQ(first.response->code, slots_kelvo::PAYMENT_OK);

    // The owned purchase comes with it, for the game to have it credited.
    const HeardPayment again = answer([&] { client->pay("kelvo.spell.bomb"); });
    EXPECT_EQ(again.response->code, slots_kelvo::PAYMENT_ITEM_ALREADY_OWNED);
    EXPECT_EQ(again.response->sku, "kelvo.spell.bomb");
    EXPECT_EQ(again.response->orderId, first.response->orderId);
    EXPECT_EQ(again.response->purchaseData, first.response->purchaseData);
    EXPECT_EQ(again.response->signature, first.response->signature);

    const HeardPayment consumed = answer([&] { client->consume("kelvo.spell.bomb"); });
    EXPECT_EQ(consumed.event, "onConsumeFinished");
    EXPECT_EQ(consumed.response->code, slots_kelvo::PAYMENT_OK);
    EXPECT_EQ(consumed.response->sku, "kelvo.spell.bomb");
    EXPECT_EQ(consumed.response->orderId, first.response->orderId);
    // A consume result still names the product and the order but brings no purchase data, so code
    // that needs the data must take it from the purchase or the inventory.
    EXPECT_EQ(consumed.response->purchaseData, "");

    EXPECT_EQ(answer([&] { client->consume("kelvo.spell.bomb"); }).response->code, slots_kelvo::PAYMENT_ITEM_NOT_OWNED);
    const HeardPayment rebought = answer([&] { client->pay("kelvo.spell.bomb"); });
    EXPECT_EQ(rebought.response->code, slots_kelvo::PAYMENT_OK);
    // The order id tells two purchases of the same product apart, so it must not be reused after a
    // consume.
    EXPECT_NE(rebought.response->orderId, first.response->orderId);
    answer([&] { client->consume("kelvo.spell.bomb"); });
}

TEST_F(PaymentClientTest, unconsumed_purchases_are_kept_and_listed_in_the_order_bought) {
    // Deliberately not in alphabetical order: a list sorted by name would put tier1 before tier3
    // and fail the comparison below.
    const Texts products{"kelvo.coins.tier3", "kelvo.coins.tier1", "kelvo.spell.wild"};
    Texts orders;
    Texts signatures;
    for (const std::string& sku : products) {
        const HeardPayment paid = answer([&] { client->pay(sku); });
        ASSERT_EQ(paid.response->code, slots_kelvo::PAYMENT_OK);
        orders.push_back(paid.response->orderId);
        signatures.push_back(paid.response->signature);
    }
    EXPECT_FALSE(readFile(inventoryFile()).empty()) << "kept in the data folder";

    const HeardPayment owned = answer([&] { client->queryInventory(); });
    EXPECT_EQ(owned.event, "onQueryInventoryFinished");
    EXPECT_EQ(owned.response->code, slots_kelvo::PAYMENT_OK);
    // The lists of an inventory response run in parallel: index i in skus, orderIds, purchaseDatas
    // and signatures is the same purchase.
    EXPECT_EQ(owned.response->skus, products);
    EXPECT_EQ(owned.response->orderIds, orders);
    EXPECT_EQ(owned.response->signatures, signatures);
    // Stops the test on a wrong size, as the loop below indexes the list without a check.
    ASSERT_EQ(owned.response->purchaseDatas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(signedByTheStore(owned.response->purchaseDatas[i], owned.response->signatures[i])) << i;
    }

    answer([&] { client->consume("kelvo.coins.tier1"); });
    // Taking out the middle purchase must leave the other two in their order.
    EXPECT_EQ(answer([&] { client->queryInventory(); }).response->skus, (Texts{"kelvo.coins.tier3", "kelvo.spell.wild"}));
    answer([&] { client->consume("kelvo.coins.tier3"); });
    answer([&] { client->consume("kelvo.spell.wild"); });
    const HeardPayment empty = answer([&] { client->queryInventory(); });
    // Owning nothing is a successful answer with empty lists, not an error code.
    EXPECT_EQ(empty.response->code, slots_kelvo::PAYMENT_OK);
    EXPECT_TRUE(empty.response->skus.empty());
    EXPECT_TRUE(empty.response->orderIds.empty());
}

TEST_F(PaymentClientTest, a_damaged_line_of_the_kept_purchases_is_skipped_and_never_lost) {
    const std::string damaged = "not a purchase";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the store reads the file.
    std::ofstream(inventoryFile()) << damaged << "\n";
    EXPECT_TRUE(answer([&] { client->queryInventory(); }).response->skus.empty());

    ASSERT_EQ(answer([&] { client->pay("kelvo.coins.tier2"); }).response->code, slots_kelvo::PAYMENT_OK);
    EXPECT_EQ(answer([&] { client->queryInventory(); }).response->skus, Texts{"kelvo.coins.tier2"});
    answer([&] { client->consume("kelvo.coins.tier2"); });
    // The pay and the consume each change what is kept, and the unreadable line must come through
    // both unchanged. Once tier2 is gone it is all that the file holds.
    EXPECT_EQ(readFile(inventoryFile()), damaged + "\n");
}

TEST_F(PaymentClientTest, a_purchase_cancelled_in_the_store_arrives_as_a_cancel) {
    // Set before pay(), since it applies to the next purchase. The 1 given here has to come out as
    // PAYMENT_USER_CANCELLED on the C++ side.
    engine::JniHelper::callStaticVoidMethod(kStore, "failNextPurchase", 1);
    const HeardPayment cancelled = answer([&] { client->pay("kelvo.coins.tier4"); });
    EXPECT_EQ(cancelled.response->code, slots_kelvo::PAYMENT_USER_CANCELLED);
    EXPECT_EQ(cancelled.response->sku, "kelvo.coins.tier4");
    EXPECT_EQ(cancelled.response->orderId, "");
    EXPECT_TRUE(answer([&] { client->queryInventory(); }).response->skus.empty()) << "nothing was bought";
}

TEST_F(PaymentClientTest, a_forged_purchase_is_kept_with_a_signature_that_does_not_match_its_data) {
    engine::JniHelper::callStaticVoidMethod(kStore, "forgeNextPurchase");
    const HeardPayment forged = answer([&] { client->pay("kelvo.coins.tier1"); });
    // The client reports a forged purchase as paid like any other. The mismatch shows only when
    // the signature is checked against the data.
    ASSERT_EQ(forged.response->code, slots_kelvo::PAYMENT_OK);
    EXPECT_FALSE(signedByTheStore(forged.response->purchaseData, forged.response->signature));
    EXPECT_EQ(answer([&] { client->queryInventory(); }).response->orderIds, Texts{forged.response->orderId});

    // Without this consume the product would still be owned and the next pay() would be refused
    // instead of bringing a new signature.
    answer([&] { client->consume("kelvo.coins.tier1"); });
    const HeardPayment next = answer([&] { client->pay("kelvo.coins.tier1"); });
    EXPECT_TRUE(signedByTheStore(next.response->purchaseData, next.response->signature)) << "only the next one";
    answer([&] { client->consume("kelvo.coins.tier1"); });
}

TEST_F(PaymentClientTest, a_consume_made_to_fail_keeps_the_purchase_for_the_next_one) {
    ASSERT_EQ(answer([&] { client->pay("kelvo.coins.tier2"); }).response->code, slots_kelvo::PAYMENT_OK);
    // The failure holds for one consume: the first call below reports PAYMENT_ERROR and the second
    // succeeds. In between, the product must still be in the inventory, or the purchase could not
    // be tried again.
    engine::JniHelper::callStaticVoidMethod(kStore, "failNextConsume", 6);
    const HeardPayment failed = answer([&] { client->consume("kelvo.coins.tier2"); });
    EXPECT_EQ(failed.response->code, slots_kelvo::PAYMENT_ERROR);
    EXPECT_EQ(failed.response->sku, "kelvo.coins.tier2");
    EXPECT_EQ(answer([&] { client->queryInventory(); }).response->skus, Texts{"kelvo.coins.tier2"});
    EXPECT_EQ(answer([&] { client->consume("kelvo.coins.tier2"); }).response->code, slots_kelvo::PAYMENT_OK);
}

TEST_F(PaymentClientTest, a_purchase_without_a_product_id_is_a_developer_error) {
    // An empty product id must still produce an answer, so a caller waiting for a result is not
    // left hanging.
    EXPECT_EQ(answer([&] { client->pay(""); }).response->code, slots_kelvo::PAYMENT_DEVELOPER_ERROR);
}

} // namespace
