/*
 * Checks the C++ functions that call the app's Java side, comparing what they return or send with
 * what Java stored or recorded. A test calls the C++ function first and then asks Java through
 * JniHelper for a counter, the last request or the device id. The Java state is static and
 * outlasts a single test, so counters are compared with a reading taken just before the calls.
 */
#include "app/platform/JavaBridge.h"

#include "AppJvm.h"
#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace {

using engine::JniHelper;

const char* const kHelper = "com/brontek/slots/kelvo/SlotsHelper";
const char* const kRestart = "com/brontek/slots/kelvo/test/JavaSideRestart";
const char* const kRequests = "com/brontek/slots/kelvo/PlatformRequests";

bool isUuid(const std::string& text) {
    // The whole text has to match, so a trailing newline or upper-case digits fail. Being static,
    // the pattern is compiled once.
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(text, uuid);
}

std::string deviceIdFile() {
    return javaDataFolder().path() + "kelvo-device-id";
}

void expectNoPendingException() {
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    // A pending exception makes most further JNI calls invalid, so it is cleared after being
    // reported and cannot upset later tests.
    env->ExceptionClear();
}

TEST(JavaBridge, the_device_id_is_made_once_and_survives_a_restart_of_the_java_side) {
    const std::optional<std::string> id = slots_kelvo::get_device_id();
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(isUuid(*id)) << *id;
    EXPECT_EQ(slots_kelvo::get_device_id(), id);
    EXPECT_EQ(readFile(deviceIdFile()), *id);
    // Java reads the id again after its restart, so the match shows that it came from the file and
    // not from memory.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kRestart, "deviceIdAfterRestart"), *id);
}

TEST(JavaBridge, a_damaged_device_id_file_gives_a_new_id_that_is_kept) {
    // An empty file, readable text that is no id, and bytes that are not valid UTF-8.
    for (const char* damaged : {"", "not an id\n", "\xFF\xFE"}) {
        // The temporary stream closes at the end of the statement, so the damage is on disk before
        // Java reads it.
        std::ofstream(deviceIdFile(), std::ios::trunc) << damaged;
        const std::string fresh = JniHelper::callStaticStringMethod(kRestart, "deviceIdAfterRestart");
        EXPECT_TRUE(isUuid(fresh)) << fresh;
        EXPECT_EQ(readFile(deviceIdFile()), fresh);
        // A second restart must find the same id; one made anew each time would differ.
        EXPECT_EQ(JniHelper::callStaticStringMethod(kRestart, "deviceIdAfterRestart"), fresh);
    }
    expectNoPendingException();
}

TEST(JavaBridge, texts_the_java_side_answers_empty_arrive_empty_not_missing) {
    EXPECT_EQ(slots_kelvo::get_registration_id(), std::optional<std::string>(""));
    // The last text is "hé" in UTF-8, to show that a non-ASCII argument gets through as well.
    for (const char* position : {"coinshop", "", "h\xC3\xA9"}) {
        EXPECT_EQ(slots_kelvo::get_ads_position_config(position), std::optional<std::string>("")) << position;
    }
    EXPECT_FALSE(slots_kelvo::is_vungle_ads_playable());
    expectNoPendingException();
}

TEST(JavaBridge, ad_requests_reach_the_java_side_once_per_call) {
    const int loads = JniHelper::callStaticIntMethod(kHelper, "applovinLoadCalls");
    const int inits = JniHelper::callStaticIntMethod(kHelper, "vungleInitCalls");
    slots_kelvo::load_applovin_incentivized_interstitial();
    slots_kelvo::load_applovin_incentivized_interstitial();
    slots_kelvo::init_vungle_ads();
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHelper, "applovinLoadCalls"), loads + 2);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHelper, "vungleInitCalls"), inits + 1);
}

struct RequestCase {
    const char* name;
    std::function<void()> call;
    // What the Java side received, as it records it.
    const char* received;
};

TEST(JavaBridge, requests_without_an_answer_reach_the_java_side_with_their_arguments) {
    // Java keeps just the last request, so each one is read back before the next call. A null
    // label arrives as empty text, which leaves the space at the end of that line.
    const RequestCase cases[] = {
        {"ecommerce", [] { slots_kelvo::send_ga_ecommerce("kelvo.coins.tier1", "GPA.9", "coin", 1.99f); },
         "sendGAEcommerce kelvo.coins.tier1 GPA.9 coin 1.99"},
        {"event", [] { slots_kelvo::send_ga_event("lobby", "click", "coin_shop"); },
         "sendGAEvent defaultCategory click coin_shop"},
        {"event without label", [] { slots_kelvo::send_ga_event("lobby", "open", nullptr); },
         "sendGAEvent defaultCategory open "},
        {"feedback", slots_kelvo::send_feedback, "sendFeedback"},
        {"privacy policy", slots_kelvo::open_privacypolicy, "openPrivacypolicy"},
        {"upgrade", slots_kelvo::gotoUpgrade, "upgrade"},
        {"rating", slots_kelvo::rating_us, "ratingUs"},
        {"notifications on", slots_kelvo::enable_notification, "enableNotification"},
        {"notifications off", slots_kelvo::disable_notification, "disableNotification"},
        {"market search", [] { slots_kelvo::search_market("h\xC3\xA9 slots"); }, "searchMarket h\xC3\xA9 slots"},
    };
    for (const RequestCase& c : cases) {
        c.call();
        EXPECT_EQ(JniHelper::callStaticStringMethod(kRequests, "last"), c.received) << c.name;
    }
    expectNoPendingException();
}

TEST(JavaBridge, billing_is_set_up_once_the_store_can_sign) {
    EXPECT_TRUE(slots_kelvo::is_iab_setup_finished());
}

TEST(JavaBridge, end_game_ends_the_engine_loop_at_the_next_frame) {
    engine::Director* director = engine::Director::getInstance();
    const int calls = JniHelper::callStaticIntMethod(kHelper, "endGameCalls");

    slots_kelvo::end_game();
    // Java has counted the request already, while the Director ends only during its next turn of
    // the loop.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHelper, "endGameCalls"), calls + 1);
    EXPECT_FALSE(director->isEnded()) << "ended off the engine's frame";

    director->mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(director->isEnded());
    // An ended Director must not be left for a later test; `director` is no longer valid after
    // this.
    engine::Director::destroyInstance();
}

} // namespace
