// A Java side whose store key setting names no private key: billing reports
// itself unavailable, and a purchase ends as such instead of being signed.
#include "PaymentEvents.h"
#include "app/platform/PaymentCode.h"
#include "support/JvmTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::PaymentClient;

const TempFolder& dataFolder() {
    static const TempFolder folder;
    return folder;
}

// A public key where the private one should be.
::testing::Environment* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(new kelvo_test::JvmTestEnvironment(
    {}, {"-Dkelvo.data.dir=" + dataFolder().path(),
         "-Dkelvo.store.private.key=" KELVO_FIXTURES_DIR "/store/public.pem"}));

TEST(UnusableStoreKey, billing_is_not_ready_and_a_purchase_ends_as_billing_unavailable) {
    engine::Director::getInstance();
    PaymentClient* client = PaymentClient::getInstance();
    EXPECT_FALSE(client->isPaymentReady());
    {
        PaymentEvents events;
        client->pay("kelvo.coins.tier1");
        ASSERT_TRUE(events.runUntilHeard(1));
        EXPECT_EQ(events.heard[0].response->code, slots_kelvo::PAYMENT_BILLING_UNAVAILABLE);
        EXPECT_EQ(events.heard[0].response->sku, "kelvo.coins.tier1");
        EXPECT_EQ(events.heard[0].response->signature, "");

        client->queryInventory();
        ASSERT_TRUE(events.runUntilHeard(2));
        EXPECT_TRUE(events.heard[1].response->skus.empty()) << "nothing was bought";
    }
    PaymentClient::destroyInstance();
    engine::Director::destroyInstance();
}

} // namespace
