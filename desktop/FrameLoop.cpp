#include "desktop/FrameLoop.h"

#include "engine/runtime/Director.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace desktop {

unsigned int FrameLoop::run() const {
    using Clock = std::chrono::steady_clock;
    engine::Director* director = engine::Director::getInstance();
    unsigned int ran = 0;
    Clock::time_point frameStart = Clock::now();
    while (!director->isEnded() && (frames == 0 || ran < frames)) {
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        if (beforeFrame && !beforeFrame()) {
            frameStart = Clock::now();
            continue;
        }
        director->mainLoop(static_cast<float>(director->getAnimationInterval()));
        ++ran;
        if (afterFrame) {
            afterFrame(director->isEnded() || ran == frames);
        }
        if (paced) {
            // After a stall, start afresh rather than rushing to catch up.
            frameStart = std::max(frameStart + interval, Clock::now());
            std::this_thread::sleep_until(frameStart);
        }
    }
    return ran;
}

} // namespace desktop
