// The store's natives, called from Java threads: each result reaches the
// payment client as its custom event on the engine thread, never earlier.
#include "PaymentEvents.h"
#include "app/platform/PaymentCode.h"
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::JniHelper;
using Texts = std::vector<std::string>;

// Slash-separated class name, as JNI looks classes up. The cases enter through static methods of
// this Java class, so a result passes from Java back into C++ before it is checked.
const char* const kCalls = "com/brontek/slots/kelvo/NativeCalls";

class StoreNativesTest : public ::testing::Test {
protected:
    // Creates the director before a result can come in, on the thread that later runs the frames.
    void SetUp() override { engine::Director::getInstance(); }
    void TearDown() override {
        // The client is destroyed ahead of the director, and both go after each test, so the next
        // one starts without their state.
        slots_kelvo::PaymentClient::destroyInstance();
        engine::Director::destroyInstance();
    }
    // Heard nothing off the engine's frames, then exactly `count` events in
    // the next frame, all on this (the engine) thread.
    void expectHeardInOneFrame(PaymentEvents& events, size_t count) {
        // The Java call has already returned here, so an event in the list would have been
        // delivered during that call instead of by a frame.
        EXPECT_TRUE(events.heard.empty()) << "delivered on a Java thread";
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        ASSERT_EQ(events.heard.size(), count);
        for (const HeardPayment& h : events.heard) {
            EXPECT_EQ(h.thread, std::this_thread::get_id());
        }
    }
};

// One purchase or consumption result: its texts (null ones as empty texts)
// and the store code mapped to the game's.
TEST_F(StoreNativesTest, a_purchase_or_consumption_result_carries_its_texts_and_the_mapped_code) {
    // A null that keeps the type const char*. A bare nullptr has a type of its own, which does not
    // say that the argument is a text.
    const char* const none = nullptr;
    struct Case {
        const char* name;
        std::function<void()> report;
        const char* event;
        int code;
        const char* sku;
        const char* orderId;
        const char* purchaseData;
        const char* signature;
    };
    // The last argument of each report is the store's code: 7 must arrive as already owned, 1 as
    // cancelled by the user and 8 as not owned. A consumption passes no purchase data or
    // signature, so those two are expected as empty texts.
    const Case cases[] = {
        {"purchase",
         [] {
             JniHelper::callStaticVoidMethod(kCalls, "payFinished", "kelvo.coins.tier1", "GPA.1",
                                             "{\"orderId\":\"GPA.1\"}", "c2lnbmF0dXJl", 7);
         },
         "onPayFinished", slots_kelvo::PAYMENT_ITEM_ALREADY_OWNED, "kelvo.coins.tier1", "GPA.1",
         "{\"orderId\":\"GPA.1\"}", "c2lnbmF0dXJl"},
        {"cancel with null texts",
         [none] { JniHelper::callStaticVoidMethod(kCalls, "payFinished", none, none, none, none, 1); },
         "onPayFinished", slots_kelvo::PAYMENT_USER_CANCELLED, "", "", "", ""},
        {"consumption", [] { JniHelper::callStaticVoidMethod(kCalls, "consumeFinished", "kelvo.spell.wild", "GPA.2", 8); },
         "onConsumeFinished", slots_kelvo::PAYMENT_ITEM_NOT_OWNED, "kelvo.spell.wild", "GPA.2", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the count of 1 and heard[0] belong to this case alone.
        PaymentEvents events;
        c.report();
        expectHeardInOneFrame(events, 1);
        const HeardPayment& h = events.heard[0];
        EXPECT_EQ(h.event, c.event);
        EXPECT_EQ(h.response->code, c.code);
        EXPECT_EQ(h.response->sku, c.sku);
        EXPECT_EQ(h.response->orderId, c.orderId);
        EXPECT_EQ(h.response->purchaseData, c.purchaseData);
        EXPECT_EQ(h.response->signature, c.signature);
        // The lists are for inventories; a single result leaves them empty.
        EXPECT_TRUE(h.response->skus.empty());
    }
}

TEST_F(StoreNativesTest, an_inventory_keeps_its_rows_in_the_order_of_the_java_arrays) {
    PaymentEvents events;
    // Asks for three rows, numbered 0 to 2. Index i in each of the four lists belongs to the same
    // purchase, so a list in another order would pair a sku with a foreign signature.
    JniHelper::callStaticVoidMethod(kCalls, "inventory", 3);
    expectHeardInOneFrame(events, 1);
    const HeardPayment& h = events.heard[0];
    EXPECT_EQ(h.event, "onQueryInventoryFinished");
    EXPECT_EQ(h.response->code, slots_kelvo::PAYMENT_OK);
    // An inventory fills the lists and leaves the single texts empty, the reverse of a purchase
    // result.
    EXPECT_EQ(h.response->sku, "");
    EXPECT_EQ(h.response->orderId, "");
    EXPECT_EQ(h.response->skus, (Texts{"sku-0", "sku-1", "sku-2"}));
    EXPECT_EQ(h.response->orderIds, (Texts{"order-0", "order-1", "order-2"}));
    EXPECT_EQ(h.response->purchaseDatas, (Texts{"data-0", "data-1", "data-2"}));
    EXPECT_EQ(h.response->signatures, (Texts{"signature-0", "signature-1", "signature-2"}));
}

TEST_F(StoreNativesTest, an_inventory_without_arrays_has_no_rows) {
    PaymentEvents events;
    JniHelper::callStaticVoidMethod(kCalls, "inventoryWithoutArrays");
    expectHeardInOneFrame(events, 1);
    // Having no arrays is not an error: the code is still PAYMENT_OK, and the lists are merely
    // empty.
    EXPECT_EQ(events.heard[0].response->code, slots_kelvo::PAYMENT_OK);
    EXPECT_TRUE(events.heard[0].response->skus.empty());
    EXPECT_TRUE(events.heard[0].response->signatures.empty());
}

TEST_F(StoreNativesTest, short_or_null_columns_read_as_empty_texts_and_keep_the_rows_in_line) {
    PaymentEvents events;
    JniHelper::callStaticVoidMethod(kCalls, "inventoryWithShortColumns");
    expectHeardInOneFrame(events, 1);
    const HeardPayment& h = events.heard[0];
    // The two skus set the number of rows, and the other columns are filled up to it. Row 1
    // therefore reads sku-1, an empty order, data-1 and an empty signature, instead of data-1
    // sliding up to row 0.
    EXPECT_EQ(h.response->skus, (Texts{"sku-0", "sku-1"}));
    EXPECT_EQ(h.response->orderIds, (Texts{"order-0", ""}));
    EXPECT_EQ(h.response->purchaseDatas, (Texts{"", "data-1"}));
    EXPECT_EQ(h.response->signatures, (Texts{"", ""}));
    JNIEnv* env = JniHelper::getEnv();
    // Reading past the end of a Java array raises an exception that stays pending in JNI and would
    // upset later calls, so short columns must be handled without leaving one.
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(StoreNativesTest, billing_set_up_is_announced_as_payment_ready_without_data) {
    PaymentEvents events;
    JniHelper::callStaticVoidMethod(kCalls, "iabSetupFinished");
    expectHeardInOneFrame(events, 1);
    EXPECT_EQ(events.heard[0].event, "onPaymentReady");
    // This event carries a null response, so its listeners must not read the response as those of
    // the other events do.
    EXPECT_EQ(events.heard[0].response, nullptr);
}

TEST_F(StoreNativesTest, results_from_several_java_threads_arrive_in_each_threads_order) {
    const int threads = 6;
    const int perThread = 50;
    PaymentEvents events;
    JniHelper::callStaticVoidMethod(kCalls, "payFinishedFromThreads", threads, perThread);
    // All 6 * 50 = 300 results must be waiting when the Java call returns, and a single frame must
    // hand over the lot.
    expectHeardInOneFrame(events, static_cast<size_t>(threads * perThread));

    // Next number expected from each thread. A thread seen for the first time starts at 0, since
    // operator[] creates a zero.
    std::map<std::string, int> nextOfThread;
    for (const HeardPayment& h : events.heard) {
        const std::string thread = h.response->sku.substr(0, h.response->sku.find(':'));
        // A sku reads as the thread, a colon and a running number, so a thread's third result must
        // end in ":2". Results of different threads may mix freely; only the order within one
        // thread is fixed.
        EXPECT_EQ(h.response->sku, thread + ":" + std::to_string(nextOfThread[thread]++));
    }
    EXPECT_EQ(nextOfThread.size(), static_cast<size_t>(threads));
}

// A listener that keeps the response past its event holds its own reference.
TEST_F(StoreNativesTest, a_response_retained_by_a_listener_outlives_the_hand_over) {
    slots_kelvo::PaymentResponse* kept = nullptr;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        slots_kelvo::PaymentClient::PAY_FINISHED, [&kept](engine::EventCustom* event) {
            kept = static_cast<slots_kelvo::PaymentResponse*>(event->getUserData());
            // Without this reference the pointer would be good only while the event is being
            // delivered.
            kept->retain();
        });
    JniHelper::callStaticVoidMethod(kCalls, "payFinished", "kelvo.coins.tier2", "GPA.3", "data", "signature", 0);
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    // A second frame gives the engine time to drop its own references, so the count of 1 below is
    // the listener's alone.
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->orderId, "GPA.3");
    // Gives back the last reference, which the listener took.
    kept->release();
}

} // namespace
