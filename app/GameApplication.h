#pragma once

#include "engine/platform/Application.h"

#include <cstdint>

namespace slots_kelvo {

// The game's application object: the launch sequence (engine set-up, the
// stored sound switches, the social library, the first scene loading the
// lobby) and the passages to the background and back, with the server
// client's and the free-coin client's hold of what arrives meanwhile.
// One per process, made by the platform's start-up and never destroyed by
// the game. Engine thread only.
class GameApplication : public engine::Application {
public:
    // Plugs the social library's Android layer in, as the phone's app-init
    // does, so that the launch's session start reaches the Java side.
    GameApplication();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Utils::nowInMilli at the last passage to the background; 0 before.
    int32_t backgroundTime = 0;
    // The server client was connected or connecting at that passage.
    bool connectedAtPause = false;
};

} // namespace slots_kelvo
