/*
 * Holds what the Android social tests share in one process: the JVM they run against, one writable
 * folder, and helpers to run frames, start a session and return to a first start. The JVM
 * environment is registered while statics are initialised, before any test runs, and gets the dev
 * server's port as a system property. A test resets the state first and then starts its session.
 */
#include "SocialJvm.h"

#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "social/android/AndroidPlatform.h"

#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"

#include "support/JvmTestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

namespace {

// The http port of the dev server run the ctest fixture started.
std::string devserverHttpPort() {
    // A missing variable or an unreadable file leaves the text empty, and the port then becomes
    // "0". With {"http": 8080} the result is "8080".
    const char* dir = std::getenv("KELVO_DEVSERVER_DIR");
    std::ifstream in(std::string(dir ? dir : "") + "/ports.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch match;
    return std::regex_search(text, match, std::regex("\"http\"\\s*:\\s*([0-9]+)")) ? match[1].str() : "0";
}

::testing::Environment* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(
    new kelvo_test::JvmTestEnvironment({}, {"-Dkelvo.devserver.http.port=" + devserverHttpPort()}));

} // namespace

const TempFolder& writableFolder() {
    // Created on the first call and kept to the end of the program, so every caller gets the same
    // path.
    static const TempFolder folder;
    return folder;
}

bool runFramesUntil(const std::function<bool()>& done) {
    // 2000 frames with a pause of 5 ms each make up the ten seconds.
    for (int frame = 0; frame < 2000; ++frame) {
        if (done()) {
            return true;
        }
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last look, for something that only the final frame brought in.
    return done();
}

vorn::facebook::Session* startJavaSession() {
    vorn::facebook::Session* before = vorn::facebook::Session::getActiveSession();
    vorn::facebook::Session::start();
    // Waits for a change and not merely for a session, because on a restart the earlier one may
    // still be active.
    EXPECT_TRUE(runFramesUntil([before] { return vorn::facebook::Session::getActiveSession() != before; }))
        << "the Java side never reported its session";
    return vorn::facebook::Session::getActiveSession();
}

void resetSocialState() {
    for (const char* javaClass : {"com/vorn/facebook/Session", "com/vorn/facebook/WebDialog",
                                  "com/vorn/facebook/Dialog", "com/vorn/facebook/CallFailures"}) {
        engine::JniHelper::callStaticVoidMethod(javaClass, "reset");
    }
    vorn::facebook::AppRequests::destroyInstance();
    vorn::facebook::Facebook::destroyInstance();
    vorn::facebook::Session::destroyAllSessions();
    for (const char* file : {"facebook.plist", "apprequests.plist", "facebook-images"}) {
        std::filesystem::remove_all(writableFolder().path() + file);
    }
    engine::FileUtils::getInstance()->setWritablePath(writableFolder().path());
    vorn::jni::installAndroidPlatform();
}
