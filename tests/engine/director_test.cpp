/*
 * Drives the director one frame at a time through mainLoop() and checks its clock, the scheduler
 * work done in a frame, and the release of autoreleased objects when the frame ends. The director
 * is a process-wide instance created on demand, so the fixture destroys it after each test to keep
 * counts and settings from leaking into the next.
 */
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <gtest/gtest.h>

namespace {

using engine::Director;

// Reports its own lifetime through a flag outside the object, which can still be read after the
// object is freed. The flag must outlive the object, as the destructor writes to it.
class Tracked : public engine::Ref {
public:
    explicit Tracked(bool* alive) : _alive(alive) { *_alive = true; }
    ~Tracked() override { *_alive = false; }

private:
    bool* _alive;
};

class DirectorTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }
};

TEST_F(DirectorTest, counts_frames_and_game_time) {
    Director* director = Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(0.05f);
    }
    EXPECT_EQ(director->getTotalFrames(), 30u);
    // 30 frames of 0.05 s give 1.5 s; the tolerance covers the error of a step that is not exact
    // in binary.
    EXPECT_NEAR(director->getRunningTime(), 1.5, 1e-5);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.05f);
}

TEST_F(DirectorTest, a_frame_runs_the_scheduler_and_its_queue) {
    Director* director = Director::getInstance();
    int queued = 0;
    float timerDt = 0;
    int target = 0;
    director->getScheduler()->performFunctionInEngineThread([&] { ++queued; });
    // The address of the local integer serves only to identify the timer's owner. With an interval
    // of 0 the timer fires on the frame and receives its whole step.
    director->getScheduler()->schedule([&](float dt) { timerDt = dt; }, &target, 0.0f, false, "k");
    director->mainLoop(0.25f);
    EXPECT_EQ(queued, 1);
    EXPECT_FLOAT_EQ(timerDt, 0.25f);
}

TEST_F(DirectorTest, the_end_of_a_frame_frees_autoreleased_objects_but_not_retained_ones) {
    Director* director = Director::getInstance();
    bool droppedAlive = false;
    bool keptAlive = false;
    auto* kept = new Tracked(&keptAlive);
    int target = 0;
    // Made during the frame, as game code would.
    director->getScheduler()->scheduleOnce(
        [&](float) {
            (new Tracked(&droppedAlive))->autorelease();
            // The pool takes over the reference from new, and the retain adds a second. Draining
            // at the end of the frame leaves one, which the test releases itself.
            kept->autorelease();
            kept->retain();
        },
        &target, 0.0f, "make");
    director->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(droppedAlive);
    EXPECT_TRUE(keptAlive);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_FALSE(keptAlive);
}

TEST_F(DirectorTest, end_and_refused_animation_intervals) {
    Director* director = Director::getInstance();
    EXPECT_FALSE(director->isEnded());
    // Zero and negative intervals are ignored, so the default of 1/60 s remains until a positive
    // one is set.
    director->setAnimationInterval(0.0);
    director->setAnimationInterval(-1.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    director->setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    director->end();
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, destroying_the_director_drains_the_pool) {
    bool alive = false;
    Director::getInstance();
    (new Tracked(&alive))->autorelease();
    Director::destroyInstance();
    EXPECT_FALSE(alive);
    // This call makes a fresh director whose frame count starts at 0; TearDown destroys it in
    // turn.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
}

} // namespace
