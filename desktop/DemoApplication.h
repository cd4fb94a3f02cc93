#pragma once

#include "engine/platform/Application.h"

#include <string>

namespace desktop {

// Stands in for the game's application object until the game's start-up
// exists: it sets the design resolution and runs the demonstration scene.
class DemoApplication : public engine::Application {
public:
    // `mediaFolder` (ending with "/") holds the scene's pictures and fonts.
    explicit DemoApplication(std::string mediaFolder);

    bool applicationDidFinishLaunching() override;
    // The music stops while the window is minimised, as on a phone in the background.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string _mediaFolder;
};

} // namespace desktop
