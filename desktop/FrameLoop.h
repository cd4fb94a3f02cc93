#pragma once

#include <functional>

namespace desktop {

// Runs Director::mainLoop one animation interval at a time until the
// director ends or `frames` frames have run (0: no limit).
struct FrameLoop {
    unsigned int frames = 0;
    // Sleeps the rest of each frame, so the game runs at its frame rate;
    // off, frames run as fast as the logic allows.
    bool paced = true;
    // Called before each frame; may handle window events. Returns false to
    // skip running that frame (a minimised window).
    std::function<bool()> beforeFrame;
    // Called after each frame that ran, with whether it was the last.
    std::function<void(bool last)> afterFrame;

    // The number of frames run.
    unsigned int run() const;
};

} // namespace desktop
