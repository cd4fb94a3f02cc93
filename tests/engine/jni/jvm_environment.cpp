#include "engine/jni/JavaVmLauncher.h"

#include <gtest/gtest.h>

namespace {

// One JVM for the whole test program, as a process can only ever have one.
// -Xcheck:jni makes the JVM verify every JNI call the engine makes.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(engine::JavaVmLauncher::start(KELVO_TEST_JAR, KELVO_TEST_NATIVE_LIBRARY, {"-Xcheck:jni"}));
    }
};

::testing::Environment* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

} // namespace
