/*
 * Converts game-time frames into wall-clock due times.
 */
#include "desktop/FramePace.h"

#include <algorithm>

namespace desktop {

// A 1/60 s interval at pace 20 gives about 0.83 ms.
FramePace::FramePace(double interval, double pace)
    : _wallInterval(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval / pace))) {}

FramePace::Clock::time_point FramePace::nextDue(Clock::time_point due, Clock::time_point now) const {
    return std::max(due + _wallInterval, now);
}

} // namespace desktop
