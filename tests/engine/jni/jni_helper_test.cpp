/*
 * Exercises JniHelper's static calls against a Java probe class: argument and return conversion,
 * text encoding, failure defaults, method lookup and thread attachment. A failed call is expected
 * to give 0, false, an empty string or nullopt, and expectNoPendingException() confirms that no
 * Java exception stays behind in the thread's JNIEnv, where it would disturb later calls. The VM
 * must be running before the first test.
 */
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace {

using engine::JniHelper;
using namespace std::string_literals;

const char* const kProbe = "com/brontek/engine/JniProbe";

// Fails the test when a call left a Java exception behind; clears it so the
// next test starts clean.
void expectNoPendingException() {
    JNIEnv* env = JniHelper::getEnv();
    // ASSERT_NE returns from this helper only, so the calling test carries on after a null
    // environment.
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    env->ExceptionClear();
}

TEST(JniHelper, every_argument_kind_reaches_java_with_its_value) {
    struct Row {
        int i;
        bool z;
        int64_t j;
        float f;
        double d;
        std::string s;
        std::string expected;
    };
    // The expected text joins the values with bars in argument order. INT64_MIN and 1 << 40 would
    // expose a long cut to 32 bits, and -1.5 and 0.25 are exact in binary, so Java prints them
    // without extra digits.
    const Row rows[] = {
        {0, false, 0, 0.0f, 0.0, "", "0|false|0|0.0|0.0|"},
        {-7, true, INT64_MIN, -1.5f, 1e300, "a b", "-7|true|-9223372036854775808|-1.5|1.0E300|a b"},
        {INT_MAX, true, int64_t{1} << 40, 0.25f, -2.5, "x", "2147483647|true|1099511627776|0.25|-2.5|x"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "describe", r.i, r.z, r.j, r.f, r.d, r.s), r.expected);
    }
    // 5LL and a string literal are other C++ types than std::string and, where int64_t is long,
    // the rows' int64_t, yet they must reach the same Java parameters.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "describe", 1, false, 5LL, 1.0f, 2.0, "lit"),
              "1|false|5|1.0|2.0|lit");
}

TEST(JniHelper, each_return_kind_comes_back_from_java) {
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "add", 2, 3), 5);
    // Java int addition wraps, so INT_MAX + 1 is a defined result here, unlike in C++.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "add", INT_MAX, 1), INT_MIN);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "isBlank", " \t"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "isBlank", std::string("x")));

    const std::string text = "kept";
    JniHelper::callStaticVoidMethod(kProbe, "remember", text);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "remembered"), "kept");
    // The variable gives the null the type const char*, which a bare nullptr does not have. The
    // plain string call reports the remembered null as empty text.
    const char* none = nullptr;
    JniHelper::callStaticVoidMethod(kProbe, "remember", none);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "remembered"), "");
    expectNoPendingException();
}

TEST(JniHelper, text_round_trips_through_java_exactly) {
    // Java appends the length it sees in UTF-16 units.
    const std::pair<std::string, std::string> cases[] = {
        {"", "<0>"},
        {"h\xC3\xA9llo \xE2\x9C\x93", "h\xC3\xA9llo \xE2\x9C\x93<7>"},
        {"\xF0\x9F\x8E\xB0 spin", "\xF0\x9F\x8E\xB0 spin<7>"},
        {"a\0b"s, "a\0b<3>"s},
        {"bad \xFF", "bad \xEF\xBF\xBD<5>"},
    };
    for (const auto& [sent, returned] : cases) {
        EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "echo", sent), returned);
    }
}

TEST(JniHelper, a_missing_class_or_method_gives_the_default_and_no_pending_exception) {
    struct Target {
        const char* className;
        const char* methodName;
    };
    const Target targets[] = {
        {"com/brontek/engine/NoSuchClass", "add"},
        {kProbe, "noSuchMethod"},
        {nullptr, "add"},
        {kProbe, nullptr},
    };
    // Every target goes through all four call kinds, as each kind has its own default. The
    // exception check sits inside the loop, so one target's leftover cannot be blamed on the next.
    for (const Target& t : targets) {
        EXPECT_EQ(JniHelper::callStaticIntMethod(t.className, t.methodName, 1, 2), 0);
        EXPECT_FALSE(JniHelper::callStaticBooleanMethod(t.className, t.methodName, "x"));
        EXPECT_EQ(JniHelper::callStaticStringMethod(t.className, t.methodName), "");
        JniHelper::callStaticVoidMethod(t.className, t.methodName, 1.0);
        expectNoPendingException();
    }
    // A method that exists, but not with the argument types given.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "add", "1", "2"), 0);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "echo", 5), "");
    expectNoPendingException();
}

TEST(JniHelper, a_java_exception_gives_the_default_and_later_calls_still_work) {
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "throwing"), "");
    expectNoPendingException();
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "add", 20, 22), 42);
}

TEST(JniHelper, a_nullable_string_call_tells_no_answer_apart_from_an_empty_one) {
    JniHelper::callStaticVoidMethod(kProbe, "remember", "");
    EXPECT_EQ(JniHelper::callStaticNullableStringMethod(kProbe, "remembered"), std::optional<std::string>(""));
    EXPECT_EQ(JniHelper::callStaticNullableStringMethod(kProbe, "echo", "ab"), std::optional<std::string>("ab<2>"));

    const char* none = nullptr;
    JniHelper::callStaticVoidMethod(kProbe, "remember", none);
    // A Java null, a missing method and a thrown exception all give nullopt; a real Java string
    // gives a value even when it is empty.
    EXPECT_EQ(JniHelper::callStaticNullableStringMethod(kProbe, "remembered"), std::nullopt);
    EXPECT_EQ(JniHelper::callStaticNullableStringMethod(kProbe, "noSuchMethod"), std::nullopt);
    EXPECT_EQ(JniHelper::callStaticNullableStringMethod(kProbe, "throwing"), std::nullopt);
    expectNoPendingException();
}

TEST(JniHelper, method_info_gives_a_callable_method_and_a_class_the_caller_deletes) {
    engine::JniMethodInfo info;
    // "(II)I" stands for two int parameters and an int result. On success classID is a local
    // reference that the caller has to delete.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "add", "(II)I"));
    EXPECT_EQ(info.env, JniHelper::getEnv());
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 4, 5), 9);
    EXPECT_FALSE(info.env->ExceptionCheck());
    info.env->DeleteLocalRef(info.classID);

    // The filled struct is reused on purpose: a failed lookup must reset both IDs, or classID
    // would still hold the reference deleted above.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kProbe, "add", "(I)I"));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    expectNoPendingException();
}

TEST(JniHelper, strings_convert_with_null_as_empty) {
    JNIEnv* env = JniHelper::getEnv();
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
    jstring text = JniHelper::newStringUTF(env, "\xE2\x9C\x93 ok");
    // The check mark is three bytes in UTF-8 but one UTF-16 unit, so with the space and "ok" the
    // length is 4.
    EXPECT_EQ(env->GetStringLength(text), 4);
    EXPECT_EQ(JniHelper::jstring2string(text), "\xE2\x9C\x93 ok");
    env->DeleteLocalRef(text);
}

TEST(JniHelper, a_new_thread_is_attached_on_first_use_and_detached_when_it_ends) {
    JNIEnv* mainEnv = JniHelper::getEnv();
    // A global reference: the worker may not use this thread's local ones.
    jclass localClass = mainEnv->FindClass("java/lang/Thread");
    auto threadClass = static_cast<jclass>(mainEnv->NewGlobalRef(localClass));
    mainEnv->DeleteLocalRef(localClass);
    // Method IDs, unlike local references, may be used on any thread while their class stays
    // loaded, and the global reference keeps it loaded.
    jmethodID currentThread = mainEnv->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID isAlive = mainEnv->GetMethodID(threadClass, "isAlive", "()Z");

    jobject javaThread = nullptr;
    JNIEnv* threadEnv = nullptr;
    JNIEnv* threadEnvAgain = nullptr;
    int sum = 0;
    // The worker only stores what it finds. The checks come after join(), which also makes its
    // writes visible to this thread.
    std::thread worker([&] {
        threadEnv = JniHelper::getEnv();
        threadEnvAgain = JniHelper::getEnv();
        sum = JniHelper::callStaticIntMethod(kProbe, "add", 40, 2);
        jobject local = threadEnv->CallStaticObjectMethod(threadClass, currentThread);
        if (threadEnv->ExceptionCheck()) {
            return;
        }
        // The worker's local references end when it detaches, so the thread object needs a global
        // one to be examined afterwards.
        javaThread = threadEnv->NewGlobalRef(local);
        threadEnv->DeleteLocalRef(local);
    });
    worker.join();

    ASSERT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, mainEnv);
    EXPECT_EQ(threadEnvAgain, threadEnv);
    EXPECT_EQ(sum, 42);
    ASSERT_NE(javaThread, nullptr);
    // The Java Thread object of an attached native thread counts as alive until that thread
    // detaches, so false after join() proves the detach.
    EXPECT_FALSE(mainEnv->CallBooleanMethod(javaThread, isAlive)) << "the ended thread was not detached";
    expectNoPendingException();
    mainEnv->DeleteGlobalRef(javaThread);
    mainEnv->DeleteGlobalRef(threadClass);
}

} // namespace
