#pragma once

#include <chrono>

namespace desktop {

// When frames fall due on the wall clock for a game clock that runs `pace`
// times wall time in fixed frames of `interval` game seconds: pace 1 is a
// phone's 60 frames a second, pace 20 runs 1200 frames a wall second, each
// still 1/60 s of game time.
class FramePace {
public:
    using Clock = std::chrono::steady_clock;

    // `pace` above 0.
    FramePace(double interval, double pace);

    // The wall time from one frame to the next.
    Clock::duration wallInterval() const { return _wallInterval; }
    // When the frame after one due at `due` falls due, that frame having
    // ended at `now`: one wall interval after `due`; after a stall, `now`, so
    // the game clock falls behind rather than rushing frames to catch up.
    Clock::time_point nextDue(Clock::time_point due, Clock::time_point now) const;

private:
    Clock::duration _wallInterval;
};

} // namespace desktop
