/*
 * Checks when and in what order the scheduler calls back: per-frame updates, timers with interval,
 * repeat count and delay, and functions posted from other threads. A test registers callbacks for
 * a target address, advances time by calling update with a chosen dt, and compares call counts or
 * a shared log. Within a frame, posted functions come first, then updates by priority, then
 * timers. Much of the rest is about changes made from inside a running callback, such as removing,
 * pausing or adding timers.
 */
#include "engine/base/Ref.h"
#include "engine/runtime/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Scheduler;

// With sixtieths of a second, a delay in seconds times 60 gives the frame on which it runs out.
constexpr float kFrame = 1.0f / 60.0f;

class SchedulerTest : public ::testing::Test {
protected:
    void runFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            scheduler.update(dt);
        }
    }

    Scheduler scheduler;
    // Distinct addresses to act as targets.
    int targetA = 0;
    // Only the address matters, as the identity under which timers are grouped, paused and
    // removed. The value is not read.
    int targetB = 0;
};

// Records its update calls into a shared log.
struct Updater {
    // Borrowed; the vector must outlive the updater's registration.
    std::vector<std::string>* log;
    std::string name;
    void update(float) { log->push_back(name); }
};

// Reference counted, so a test that creates one with new has to release it.
class Ticker : public engine::Ref {
public:
    void tick(float dt) {
        ++calls;
        lastDt = dt;
    }
    int calls = 0;
    float lastDt = 0;
};

TEST_F(SchedulerTest, updates_run_by_priority_before_timers_in_scheduling_order) {
    std::vector<std::string> log;
    Updater late{&log, "update 5"};
    Updater first{&log, "update -1"};
    Updater tieA{&log, "update 0 a"};
    Updater tieB{&log, "update 0 b"};
    // Registration is mixed up on purpose. Updates are sorted by priority, lowest first, and ties
    // keep their order; timers keep theirs across targets, so those of targetB are not grouped
    // together.
    scheduler.schedule([&](float) { log.push_back("timer 1"); }, &targetB, 0, false, "t");
    scheduler.scheduleUpdate(&late, 5, false);
    scheduler.schedule([&](float) { log.push_back("timer 2"); }, &targetA, 0, false, "t");
    scheduler.scheduleUpdate(&tieA, 0, false);
    scheduler.scheduleUpdate(&first, -1, false);
    scheduler.scheduleUpdate(&tieB, 0, false);
    scheduler.schedule([&](float) { log.push_back("timer 3"); }, &targetB, 0, false, "u");

    scheduler.update(kFrame);

    EXPECT_EQ(log, (std::vector<std::string>{"update -1", "update 0 a", "update 0 b", "update 5", "timer 1",
                                             "timer 2", "timer 3"}));
}

TEST_F(SchedulerTest, interval_repeat_and_delay_decide_on_which_frames_a_timer_fires) {
    struct Case {
        float interval;
        unsigned int repeat;
        float delay;
        int frames;
        std::vector<int> firingFrames;
    };
    // A repeat count of n means n + 1 calls. With interval 0.25, repeat 3 and delay 1, the first
    // call falls on frame 60 and three more follow 15 frames apart: 75, 90 and 105. The frame
    // numbers are exact, so rounding in the summed sixtieths must not push a call to the next
    // frame.
    const Case cases[] = {
        {0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 4, {1, 2, 3, 4}},
        {0.0f, 2, 0.0f, 6, {1, 2, 3}},
        {0.0f, 0, 0.5f, 60, {30}},
        {0.0f, 1, 0.5f, 60, {30, 31}},
        {1.0f, Scheduler::REPEAT_FOREVER, 0.0f, 180, {60, 120, 180}},
        {1.0f, 1, 0.0f, 300, {60, 120}},
        {1.0f, Scheduler::REPEAT_FOREVER, 0.5f, 150, {30, 90, 150}},
        {0.25f, 3, 1.0f, 300, {60, 75, 90, 105}},
    };
    for (const Case& c : cases) {
        Scheduler fresh;
        std::vector<int> fired;
        int frame = 0;
        // The callback reads the loop's frame counter by reference, so it records the frame being
        // run.
        fresh.schedule([&](float) { fired.push_back(frame); }, &targetA, c.interval, c.repeat, c.delay, false, "k");
        for (frame = 1; frame <= c.frames; ++frame) {
            fresh.update(kFrame);
        }
        EXPECT_EQ(fired, c.firingFrames) << "interval " << c.interval << " repeat " << c.repeat << " delay "
                                         << c.delay;
        const bool finite = c.repeat != Scheduler::REPEAT_FOREVER;
        // A finite timer must be gone once it has made repeat + 1 calls; an endless one must still
        // be there.
        EXPECT_EQ(fresh.isScheduled("k", &targetA), !finite || fired.size() < c.repeat + 1u);
    }
}

TEST_F(SchedulerTest, a_long_frame_fires_once_per_whole_interval_and_the_dts_add_up) {
    std::vector<float> deltas;
    scheduler.schedule([&](float dt) { deltas.push_back(dt); }, &targetA, 0.1f, false, "k");

    // Calls are due at 0.1, 0.2 and 0.3. The first takes whatever the others leave, 0.35 - 2 * 0.1
    // = 0.15, so the dts add up to the frame. The unused 0.05 still counts towards the next call.
    scheduler.update(0.35f);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_NEAR(deltas[0], 0.15f, 1e-5);
    EXPECT_NEAR(deltas[1], 0.1f, 1e-5);
    EXPECT_NEAR(deltas[2], 0.1f, 1e-5);

    deltas.clear();
    // The carried 0.05 plus 0.35 makes 0.4, which is four calls. The first gets 0.35 - 3 * 0.1 =
    // 0.05.
    scheduler.update(0.35f);
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_NEAR(deltas[0], 0.05f, 1e-5);
    EXPECT_NEAR(deltas[3], 0.1f, 1e-5);
}

TEST_F(SchedulerTest, a_long_frame_never_exceeds_the_repeat_count) {
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, &targetA, 0.1f, 1, 0.0f, false, "k");
    // Ten intervals fit into this frame, but repeat 1 allows two calls in total.
    scheduler.update(1.0f);
    scheduler.update(1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(scheduler.isScheduled("k", &targetA));
}

TEST_F(SchedulerTest, a_once_timer_scheduled_three_times_fires_once_at_the_last_delay) {
    std::vector<int> fired;
    int frame = 0;
    auto callback = [&](float) { fired.push_back(frame); };
    scheduler.scheduleOnce(callback, &targetA, 0.5f, "once");
    for (frame = 1; frame <= 20; ++frame) {
        scheduler.update(kFrame);
    }
    // Scheduling the same key again replaces the timer and starts its delay afresh. The 20 frames
    // already run do not count: 20 + 60 frames for the final delay of 1 second gives frame 80.
    scheduler.scheduleOnce(callback, &targetA, 0.5f, "once");
    scheduler.scheduleOnce(callback, &targetA, 1.0f, "once");
    for (; frame <= 200; ++frame) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, std::vector<int>{80});
}

TEST_F(SchedulerTest, a_selector_has_one_timer_per_target) {
    auto* ticker = new Ticker();
    scheduler.schedule(static_cast<engine::SEL_SCHEDULE>(&Ticker::tick), ticker, 0.0f, false);
    // The second call for the same selector and target must not add a timer, so three frames give
    // 3 calls and not 6.
    scheduler.schedule(static_cast<engine::SEL_SCHEDULE>(&Ticker::tick), ticker, 0.0f, false);
    runFrames(3);
    EXPECT_EQ(ticker->calls, 3);
    EXPECT_FLOAT_EQ(ticker->lastDt, kFrame);
    EXPECT_TRUE(scheduler.isScheduled(static_cast<engine::SEL_SCHEDULE>(&Ticker::tick), ticker));
    // Selector timers and timers with a string key are looked up separately, even if the names
    // match.
    EXPECT_FALSE(scheduler.isScheduled("tick", ticker));

    // Removed before the release below, so no timer is left for the deleted object.
    scheduler.unschedule(static_cast<engine::SEL_SCHEDULE>(&Ticker::tick), ticker);
    runFrames(3);
    EXPECT_EQ(ticker->calls, 3);
    ticker->release();
}

TEST_F(SchedulerTest, pausing_a_target_stops_its_timers_and_update_without_losing_progress) {
    int timerCalls = 0;
    std::vector<std::string> log;
    Updater updater{&log, "u"};
    scheduler.schedule([&](float) { ++timerCalls; }, &updater, 1.0f, false, "k");
    scheduler.scheduleUpdate(&updater, 0, false);
    scheduler.schedule([&](float) {}, &targetB, 0.0f, false, "other");

    // 36 frames are 0.6 of the 1 second interval. The 600 paused frames add nothing, so the timer
    // needs 24 more: 23 are not enough, and the next one fires it.
    runFrames(36);
    scheduler.pauseTarget(&updater);
    EXPECT_TRUE(scheduler.isTargetPaused(&updater));
    EXPECT_FALSE(scheduler.isTargetPaused(&targetB));
    runFrames(600);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(log.size(), 36u);

    scheduler.resumeTarget(&updater);
    runFrames(23);
    EXPECT_EQ(timerCalls, 0);
    runFrames(1);
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(log.size(), 60u);
}

TEST_F(SchedulerTest, a_target_paused_before_scheduling_starts_paused) {
    int calls = 0;
    // The pause is remembered for a target that has no timers yet and applies to those added
    // later. targetB takes the other way, the paused argument.
    scheduler.pauseTarget(&targetA);
    scheduler.schedule([&](float) { ++calls; }, &targetA, 0.0f, false, "k");
    scheduler.schedule([&](float) { ++calls; }, &targetB, 0.0f, true, "k");
    runFrames(2);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&targetA);
    scheduler.resumeTarget(&targetB);
    runFrames(2);
    // Two targets times the two frames after resuming.
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, timers_removed_during_a_frame_are_not_called_again_in_it) {
    std::vector<std::string> log;
    scheduler.schedule(
        [&](float) {
            log.push_back("self");
            scheduler.unschedule("self", &targetA);
        },
        &targetA, 0.0f, false, "self");
    scheduler.schedule(
        [&](float) {
            log.push_back("killer");
            scheduler.unscheduleAllForTarget(&targetB);
        },
        &targetA, 0.0f, false, "killer");
    // Scheduled after the killer, so its turn would come later in the same frame; being removed by
    // then, it must not run even once.
    scheduler.schedule([&](float) { log.push_back("victim"); }, &targetB, 0.0f, false, "victim");
    runFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "killer", "killer", "killer"}));
}

TEST_F(SchedulerTest, a_callback_pausing_its_own_target_stops_the_rest_of_a_long_frame) {
    int calls = 0;
    scheduler.schedule(
        [&](float) {
            if (++calls == 1) {
                scheduler.pauseTarget(&targetA);
            }
        },
        &targetA, 0.1f, false, "k");
    // Five calls are due in 0.55 seconds. The first one pauses the target, which holds back the
    // other four.
    scheduler.update(0.55f);
    EXPECT_EQ(calls, 1);
    scheduler.resumeTarget(&targetA);
    // No time passes here, so the four calls can only come from the long frame.
    scheduler.update(0.0f);
    EXPECT_EQ(calls, 5) << "the ticks left from the long frame are still due";
}

TEST_F(SchedulerTest, unschedule_all_from_inside_a_callback_stops_everything) {
    int calls = 0;
    std::vector<std::string> log;
    Updater updater{&log, "u"};
    scheduler.scheduleUpdate(&updater, 0, false);
    scheduler.schedule(
        [&](float) {
            ++calls;
            scheduler.unscheduleAll();
        },
        &targetA, 0.0f, false, "first");
    scheduler.schedule([&](float) { ++calls; }, &targetB, 0.0f, false, "second");
    runFrames(3);
    EXPECT_EQ(calls, 1);
    // Updates run before timers, so the updater had its turn in the first frame before the first
    // timer removed everything.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(scheduler.isScheduled("second", &targetB));
}

TEST_F(SchedulerTest, a_once_timer_can_schedule_its_own_key_again) {
    int calls = 0;
    // Captures itself by reference, so the variable must live as long as the timer can fire.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) {
            // The new timer is added under the key of the one now running. Finishing the old timer
            // must not remove it.
            scheduler.scheduleOnce(again, &targetA, 0.0f, "chain");
        }
    };
    scheduler.scheduleOnce(again, &targetA, 0.0f, "chain");
    runFrames(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.isScheduled("chain", &targetA));
}

TEST_F(SchedulerTest, what_is_scheduled_during_a_frame_starts_with_the_next_frame) {
    std::vector<std::string> log;
    Updater late{&log, "new update"};
    scheduler.schedule(
        [&](float) {
            log.push_back("old");
            scheduler.schedule([&](float) { log.push_back("new timer"); }, &targetB, 0.0f, false, "new");
            // Requested after the new timer, yet it is logged before it in the next frame, because
            // updates come first. Neither may run in the current frame.
            scheduler.scheduleUpdate(&late, 0, false);
        },
        &targetA, 0.0f, 0, 0.0f, false, "old");
    runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"old"});
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old", "new update", "new timer"}));
}

TEST_F(SchedulerTest, time_scale_stretches_the_frames_dt) {
    float received = 0;
    scheduler.schedule([&](float dt) { received = dt; }, &targetA, 0.0f, false, "k");
    scheduler.setTimeScale(2.0f);
    scheduler.update(0.25f);
    EXPECT_FLOAT_EQ(received, 0.5f);
    // A negative scale counts as 0, so time never runs backwards. The timer still fires, with a dt
    // of 0, which overwrites the earlier 0.5.
    scheduler.setTimeScale(-1.0f);
    scheduler.update(0.25f);
    EXPECT_FLOAT_EQ(received, 0.0f);
}

TEST_F(SchedulerTest, schedules_without_target_callback_or_key_are_refused) {
    int calls = 0;
    auto count = [&](float) { ++calls; };
    scheduler.schedule(count, nullptr, 0.0f, false, "k");
    scheduler.schedule(count, &targetA, 0.0f, false, "");
    scheduler.schedule(std::function<void(float)>(), &targetA, 0.0f, false, "k");
    // The type is spelled out because a bare nullptr gives the compiler nothing to deduce it from.
    scheduler.scheduleUpdate<Updater>(nullptr, 0, false);
    runFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(scheduler.isScheduled("k", &targetA));
    EXPECT_FALSE(scheduler.isScheduled("", &targetA));
}

TEST_F(SchedulerTest, engine_thread_queue_runs_at_frame_start_in_posting_order) {
    std::vector<std::string> log;
    Updater updater{&log, "update"};
    scheduler.scheduleUpdate(&updater, 0, false);
    scheduler.performFunctionInEngineThread([&] {
        log.push_back("first");
        // Posted while the queue is being worked off, so it waits for the next frame. A function
        // that keeps posting itself therefore cannot hold up a frame for ever.
        scheduler.performFunctionInEngineThread([&] { log.push_back("posted while running"); });
    });
    scheduler.performFunctionInEngineThread([&] { log.push_back("second"); });
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "update"}));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "update", "posted while running", "update"}));
}

TEST_F(SchedulerTest, engine_thread_queue_keeps_every_post_and_each_threads_order) {
    constexpr int kThreads = 8;
    constexpr int kPosts = 1000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                // Posted functions run inside update on the test's own thread, so the vectors need
                // no lock. t and i are copied because both change before the function may run.
                scheduler.performFunctionInEngineThread([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    // Frames run while the threads post, as they would in the game.
    for (int frame = 0; frame < 50; ++frame) {
        scheduler.update(kFrame);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Collects what was posted after the last of the 50 frames. It must come after the joins, when
    // no thread can post any more.
    scheduler.update(kFrame);

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) {
            // Each thread posted 0 to 999 in order, so a value that differs from its index means a
            // lost, doubled or reordered post.
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

} // namespace
