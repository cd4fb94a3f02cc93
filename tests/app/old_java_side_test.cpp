// The bridge against a Java side that lacks methods, has them under other
// signatures, answers null or throws: each call gives its failure result.
#include "app/platform/FreeCoinClient.h"
#include "app/platform/JavaBridge.h"
#include "app/platform/PaymentClient.h"

#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"
#include "support/JvmTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

::testing::Environment* const jvmEnvironment =
    ::testing::AddGlobalTestEnvironment(new kelvo_test::JvmTestEnvironment({KELVO_OLD_JAVA_SIDE_JAR}));

// The exception is cleared after the check, so one left pending fails this test without disturbing
// JNI calls in the next. The ASSERT returns from this helper only, not from the calling test.
void expectNoPendingException() {
    JNIEnv* env = engine::JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    env->ExceptionClear();
}

TEST(OldJavaSide, texts_that_cannot_be_had_are_missing_rather_than_empty) {
    // Three different causes end in the same nullopt, which callers can tell apart from an empty
    // text. The throwing method must also have its exception cleared, which the last line checks.
    EXPECT_EQ(slots_kelvo::get_device_id(), std::nullopt) << "a null answer";
    EXPECT_EQ(slots_kelvo::get_registration_id(), std::nullopt) << "a throwing method";
    EXPECT_EQ(slots_kelvo::get_ads_position_config("coinshop"), std::nullopt) << "another signature";
    expectNoPendingException();
}

TEST(OldJavaSide, a_playable_check_under_another_signature_counts_as_not_playable) {
    EXPECT_FALSE(slots_kelvo::is_vungle_ads_playable());
    // The client gives the same answer as the free function. Destroying it afterwards keeps its
    // state from reaching the next test.
    EXPECT_FALSE(slots_kelvo::FreeCoinClient::getInstance()->isVungleAdsPlayable());
    slots_kelvo::FreeCoinClient::destroyInstance();
}

TEST(OldJavaSide, missing_requests_do_nothing_but_the_client_still_counts_applovin_as_loading) {
    slots_kelvo::FreeCoinClient* client = slots_kelvo::FreeCoinClient::getInstance();
    client->loadApplovinIncentivizedInterstitial();
    client->initVungleAds();
    // The state changes although no Java method took the request, so it records that loading was
    // asked for, not that it began.
    EXPECT_EQ(client->getApplovinLoadState(), slots_kelvo::FreeCoinClient::APPLOVIN_LOADING);
    slots_kelvo::FreeCoinClient::destroyInstance();
    expectNoPendingException();
}

TEST(OldJavaSide, without_billing_methods_payment_is_not_ready_and_requests_do_nothing) {
    slots_kelvo::PaymentClient* client = slots_kelvo::PaymentClient::getInstance();
    // A missing method reads as "not finished", and the client's readiness agrees with it.
    EXPECT_FALSE(slots_kelvo::is_iab_setup_finished());
    EXPECT_FALSE(client->isPaymentReady());
    // Looking up a missing method through JNI raises NoSuchMethodError, so each request has to
    // clear it before returning.
    client->queryInventory();
    client->pay("kelvo.coins.tier1");
    client->consume("kelvo.coins.tier1");
    slots_kelvo::PaymentClient::destroyInstance();
    expectNoPendingException();
}

TEST(OldJavaSide, missing_analytics_and_page_methods_are_skipped) {
    slots_kelvo::send_ga_ecommerce("kelvo.coins.tier1", "GPA.1", "coin", 1.99f);
    // The null last argument has to be tolerated even though the Java method is missing.
    slots_kelvo::send_ga_event("lobby", "click", nullptr);
    slots_kelvo::send_feedback();
    slots_kelvo::open_privacypolicy();
    slots_kelvo::gotoUpgrade();
    slots_kelvo::rating_us();
    slots_kelvo::enable_notification();
    slots_kelvo::disable_notification();
    slots_kelvo::search_market("slots");
    expectNoPendingException();
}

TEST(OldJavaSide, end_game_without_the_method_leaves_the_engine_running) {
    engine::Director* director = engine::Director::getInstance();
    slots_kelvo::end_game();
    // One frame is run before the check, so an end that takes effect during a frame would show as
    // well.
    director->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(director->isEnded());
    engine::Director::destroyInstance();
    expectNoPendingException();
}

} // namespace
