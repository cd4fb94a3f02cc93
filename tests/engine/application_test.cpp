/*
 * Pins down the process-wide application pointer: constructing an engine::Application publishes it
 * through getInstance(), and destroying it clears the pointer only while it is still the published
 * one. The tests share that static, so each lets its applications die before it ends.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(Application, the_live_application_is_reachable_until_it_is_destroyed) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    auto application = std::make_unique<TestApplication>();
    EXPECT_EQ(engine::Application::getInstance(), application.get());
    application.reset();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(Application, destroying_a_replaced_application_keeps_the_newer_one) {
    auto first = std::make_unique<TestApplication>();
    auto second = std::make_unique<TestApplication>();
    // Only the older object dies here. A destructor that cleared the pointer unconditionally would
    // lose second.
    first.reset();
    EXPECT_EQ(engine::Application::getInstance(), second.get());
}

TEST(Application, this_build_reports_the_phone_platform) {
    TestApplication application;
    EXPECT_EQ(application.getTargetPlatform(), engine::Platform::ANDROID);
    EXPECT_FALSE(application.isIpad());
}

} // namespace
