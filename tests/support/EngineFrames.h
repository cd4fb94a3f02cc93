#pragma once

#include "engine/runtime/Director.h"

#include <chrono>
#include <functional>
#include <thread>

// Runs engine frames until `done` holds; false when it does not come to hold
// within `guard` (a guard against hanging, not a time limit).
inline bool runFramesUntil(const std::function<bool()>& done,
                           std::chrono::steady_clock::duration guard = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
