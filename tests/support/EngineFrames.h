#pragma once

#include "engine/runtime/Director.h"

#include <chrono>
#include <functional>
#include <thread>

// How a test's engine frames go while it waits for something: the game time
// one frame moves on, the real time each frame then leaves the server and
// the engine's own threads, and how long the wait may last before it is
// taken as hanging (a guard, not a time limit).
struct FramePacing {
    float step = 1.0f / 60.0f;
    std::chrono::milliseconds pause{1};
    std::chrono::steady_clock::duration guard = std::chrono::seconds(20);
};

// Runs engine frames, paced by `pacing`, until `done` holds; false when it
// does not come to hold within the pacing's guard.
inline bool runFramesUntil(const std::function<bool()>& done, const FramePacing& pacing) {
    const auto giveUp = std::chrono::steady_clock::now() + pacing.guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        engine::Director::getInstance()->mainLoop(pacing.step);
        std::this_thread::sleep_for(pacing.pause);
    }
    return true;
}

// Frames of 1/60 s, 1 ms apart, until `done` holds; false when it does not
// come to hold within `guard`.
inline bool runFramesUntil(const std::function<bool()>& done,
                           std::chrono::steady_clock::duration guard = std::chrono::seconds(20)) {
    FramePacing pacing;
    pacing.guard = guard;
    return runFramesUntil(done, pacing);
}
