/*
 * Checks the state a successful start leaves behind: a single VM in the process, known to
 * JniHelper and untouched by a second start. The VM must already be running when these tests
 * begin.
 */
#include "engine/jni/JavaVmLauncher.h"
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(JniLauncher, the_library_jni_onload_handed_the_running_vm_to_the_helper) {
    JavaVM* created[2] = {};
    jsize count = 0;
    ASSERT_EQ(JNI_GetCreatedJavaVMs(created, 2, &count), JNI_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(engine::JniHelper::getJavaVM(), created[0]);
    EXPECT_TRUE(engine::JavaVmLauncher::isRunning());
}

TEST(JniLauncher, a_second_start_keeps_the_first_vm_whatever_its_arguments) {
    JavaVM* before = engine::JniHelper::getJavaVM();
    // None of these arguments could start a VM, so success here means that the running one was
    // kept.
    EXPECT_TRUE(engine::JavaVmLauncher::start("/nowhere.jar", "/nowhere.so", {"-Xno-such-option"}));
    EXPECT_EQ(engine::JniHelper::getJavaVM(), before);
    EXPECT_EQ(engine::JniHelper::callStaticIntMethod("com/brontek/engine/JniProbe", "add", 1, 2), 3);
}

} // namespace
