#pragma once

#include <functional>

namespace desktop {

// Runs Director::mainLoop one animation interval at a time until the
// director ends or `frames` frames have run (0: no limit). Every frame
// advances the game's clock by the animation interval, whatever the pace.
struct FrameLoop {
    unsigned int frames = 0;
    // How many times wall time the game's clock runs (see FramePace): 1
    // sleeps the rest of each frame, as a phone runs; 0 runs frames as fast
    // as the logic allows.
    double pace = 1;
    // Called before each frame; may handle window events. Returns false to
    // skip running that frame (a minimised window).
    std::function<bool()> beforeFrame;
    // Called after each frame that ran, with whether it was the last.
    std::function<void(bool last)> afterFrame;

    // The number of frames run.
    unsigned int run() const;
};

} // namespace desktop
