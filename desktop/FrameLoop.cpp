/*
 * Drives the director frame by frame, with optional hooks around each frame and a sleep when
 * paced.
 */
#include "desktop/FrameLoop.h"

#include "desktop/FramePace.h"
#include "engine/runtime/Director.h"

#include <thread>

namespace desktop {

unsigned int FrameLoop::run() const {
    using Clock = FramePace::Clock;
    engine::Director* director = engine::Director::getInstance();
    unsigned int ran = 0;
    Clock::time_point due = Clock::now();
    while (!director->isEnded() && (frames == 0 || ran < frames)) {
        const double interval = director->getAnimationInterval();
        if (beforeFrame && !beforeFrame()) {
            // Restarting the schedule gives the next frame its full interval after a skip, and
            // skipped frames are not counted.
            due = Clock::now();
            continue;
        }
        director->mainLoop(static_cast<float>(interval));
        ++ran;
        if (afterFrame) {
            // Without a limit, `ran` is already past 0.
            afterFrame(director->isEnded() || ran == frames);
        }
        if (pace > 0) {
            due = FramePace(interval, pace).nextDue(due, Clock::now());
            std::this_thread::sleep_until(due);
        }
    }
    return ran;
}

} // namespace desktop
