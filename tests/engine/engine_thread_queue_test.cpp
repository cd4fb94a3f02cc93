// The way onto the engine thread: a handle that outlives the director and
// drops what comes after it, so a worker never posts into freed memory.
#include "engine/runtime/Director.h"
#include "engine/runtime/EngineThreadQueue.h"
#include "engine/runtime/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::Director;
using engine::EngineThreadQueue;

class EngineThreadQueueTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }

    static std::shared_ptr<EngineThreadQueue> queue() {
        return Director::getInstance()->getScheduler()->getEngineThreadQueue();
    }
};

TEST_F(EngineThreadQueueTest, a_post_after_the_director_is_gone_is_dropped_and_lets_go_of_what_it_holds) {
    std::shared_ptr<EngineThreadQueue> kept = queue();
    Director::destroyInstance();
    auto held = std::make_shared<int>(1);
    bool ran = false;

    // From another thread, as a worker posts.
    bool posted = true;
    std::thread([&] { posted = kept->post([held, &ran] { ran = true; }); }).join();

    EXPECT_FALSE(posted);
    EXPECT_TRUE(kept->isClosed());
    EXPECT_EQ(held.use_count(), 1);
    // A new director has a queue of its own: the old handle never reaches it.
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(ran);
}

TEST_F(EngineThreadQueueTest, what_waits_when_the_director_goes_is_dropped_unrun) {
    auto held = std::make_shared<int>(1);
    bool ran = false;
    queue()->post([held, &ran] { ran = true; });

    Director::destroyInstance();

    EXPECT_FALSE(ran);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(EngineThreadQueueTest, the_process_wide_post_reaches_only_the_director_that_exists) {
    std::vector<int> ran;
    Director::getInstance();
    EXPECT_TRUE(engine::postToEngineThread([&ran] { ran.push_back(1); }));
    Director::getInstance()->mainLoop(1.0f / 60);
    Director::destroyInstance();
    EXPECT_EQ(EngineThreadQueue::current(), nullptr);

    EXPECT_FALSE(engine::postToEngineThread([&ran] { ran.push_back(2); }));
    EXPECT_EQ(EngineThreadQueue::current(), nullptr) << "a post made no director";
    Director::getInstance()->mainLoop(1.0f / 60);

    EXPECT_EQ(ran, std::vector<int>{1});
}

} // namespace
