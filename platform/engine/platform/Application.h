#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// Base of the game's application object, whose hooks the platform calls as
// the app starts, goes to the background and comes back. The game makes
// exactly one; it registers itself on construction and stays reachable
// through getInstance() until it is destroyed.
class Application {
public:
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or nullptr when none exists.
    static Application* getInstance();

    // Sets up the first scene; false stops the start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // This build is the phone app's: always ANDROID.
    Platform getTargetPlatform() const;
    bool isIpad() const;

    // Same as engine::log.
    static void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
    Application();
};

} // namespace engine
