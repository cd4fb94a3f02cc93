/*
 * Checks the arithmetic that spaces frames out in wall time. The interval is a frame's game time
 * divided by the pace, and the next due time is the later of one interval past the last due time
 * and the moment the frame ended. Time points are made up, so nothing sleeps.
 */
#include "desktop/FramePace.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using desktop::FramePace;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr double kFrame = 1.0 / 60;

TEST(FramePace, the_wall_interval_is_the_frame_shortened_by_the_pace) {
    const struct {
        double pace;
        long long wallMicroseconds;
    } cases[] = {{1, 16666}, {20, 833}, {0.5, 33333}, {1000, 16}};
    for (const auto& testCase : cases) {
        // The cast cuts the fraction off: 16666.67 microseconds at pace 1 gives 16666, and 16.67
        // at pace 1000 gives 16.
        const auto interval = std::chrono::duration_cast<microseconds>(FramePace(kFrame, testCase.pace).wallInterval());
        EXPECT_EQ(interval.count(), testCase.wallMicroseconds) << "pace " << testCase.pace;
    }
}

TEST(FramePace, a_frame_falls_due_one_interval_after_the_last_or_at_once_after_a_stall) {
    const FramePace::Clock::time_point start;
    // At pace 20 the interval is about 833 microseconds, far below the 50 ms overrun.
    const FramePace pace(kFrame, 20);
    const auto interval = pace.wallInterval();
    const struct {
        const char* what;
        FramePace::Clock::duration endedAfterDue;
        FramePace::Clock::duration nextDueAfterDue;
    } cases[] = {
        {"a frame that ended early waits out its interval", microseconds(100), interval},
        {"a frame that ended right on time", interval, interval},
        {"a frame that overran is followed at once, without catching up", milliseconds(50), milliseconds(50)},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(pace.nextDue(start, start + testCase.endedAfterDue) - start, testCase.nextDueAfterDue)
            << testCase.what;
    }
}

TEST(FramePace, n_frames_at_pace_k_take_n_frames_of_game_time_in_a_kth_of_the_wall_time) {
    const FramePace::Clock::time_point start;
    for (const double k : {1.0, 20.0}) {
        const FramePace pace(kFrame, k);
        FramePace::Clock::time_point due = start;
        for (int frame = 0; frame < 600; ++frame) {
            // Each frame ends the moment it is due, so rounding of the interval adds up 600 times;
            // 1 ms of tolerance allows about 1.7 microseconds a frame.
            due = pace.nextDue(due, due);
        }
        // 600 frames are 10 s of game time.
        EXPECT_NEAR(std::chrono::duration<double>(due - start).count(), 10.0 / k, 1e-3) << "pace " << k;
    }
}

} // namespace
