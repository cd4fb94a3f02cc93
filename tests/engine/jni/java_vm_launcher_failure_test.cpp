#include "engine/jni/JavaVmLauncher.h"
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(JniLauncherFailure, a_library_java_cannot_load_fails_the_start_for_good) {
    EXPECT_FALSE(engine::JavaVmLauncher::start(KELVO_TEST_JAR, "/no/such/libkelvo.so"));
    EXPECT_FALSE(engine::JavaVmLauncher::isRunning());
    // The VM now exists, so the right library cannot be loaded into a new one.
    EXPECT_FALSE(engine::JavaVmLauncher::start(KELVO_TEST_JAR, KELVO_TEST_NATIVE_LIBRARY));
    EXPECT_EQ(engine::JniHelper::getJavaVM(), nullptr);
}

} // namespace
