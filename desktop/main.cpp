// The desktop program: the game in a window (or headless, for scripted
// runs), with the JVM, the sound device and the user's folders a phone
// would give it, and an automatic player for runs without a person.

#include "app/GameShutdown.h"
#include "desktop/AutoPlayer.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopWindow.h"
#include "desktop/EndSignals.h"
#include "desktop/FrameLoop.h"
#include "desktop/GameFolders.h"
#include "desktop/GameLaunch.h"
#include "desktop/JavaOptions.h"
#include "desktop/JavaStartup.h"
#include "desktop/SoundDevice.h"
#include "desktop/WindowEvents.h"
#include "engine/base/Log.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "server/GateLookup.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Runs the frame loop, drawing each frame into the window, or only the last
// one offscreen when a headless run asks for a screenshot; the automatic
// player, if any, acts before each frame. False when the screenshot could
// not be saved.
bool play(const desktop::DesktopOptions& options, desktop::DesktopWindow* window, desktop::AutoPlayer* autoPlayer) {
    std::unique_ptr<engine::Renderer> renderer;
    if (window) {
        renderer = engine::Renderer::createForWindow(window->getSdlWindow(), options.renderer);
    } else if (!options.screenshotPath.empty()) {
        renderer = engine::Renderer::createOffscreen(desktop::DesktopOptions::DEFAULT_WIDTH,
                                                     desktop::DesktopOptions::DEFAULT_HEIGHT, options.renderer);
    }
    if ((window || !options.screenshotPath.empty()) && !renderer) {
        return false;
    }

    desktop::WindowEvents events;
    desktop::FrameLoop loop;
    loop.frames = options.frames;
    loop.pace = options.framePace();
    loop.beforeFrame = [&events, &renderer, window, autoPlayer] {
        SDL_Event event;
        // A minimised game waits for its window to come back.
        while (window && (events.isMinimised() ? SDL_WaitEvent(&event) : SDL_PollEvent(&event))) {
            events.handle(event);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                renderer->setOutputSize(event.window.data1, event.window.data2);
            }
        }
        if (desktop::endSignalled()) {
            engine::Director::getInstance()->end();
        }
        if (autoPlayer) {
            autoPlayer->update();
        }
        return !events.isMinimised();
    };
    bool saved = true;
    loop.afterFrame = [&](bool last) {
        if (!renderer || (!window && !last)) {
            return;
        }
        renderer->drawScene(engine::Director::getInstance()->getRunningScene());
        if (last && !options.screenshotPath.empty()) {
            saved = renderer->saveScreenshot(options.screenshotPath);
        }
        renderer->present();
    };
    loop.run();
    return saved;
}

// Launches the game and plays it; the automatic player's report, if any,
// goes to `report`. The process's exit status.
int launchAndPlay(const desktop::DesktopOptions& options, desktop::DesktopWindow* window,
                  desktop::AutoPlayReport* report) {
    if (!desktop::launchGame(desktop::DesktopOptions::DEFAULT_WIDTH, desktop::DesktopOptions::DEFAULT_HEIGHT)) {
        return 1;
    }
    std::unique_ptr<desktop::AutoPlayer> autoPlayer;
    if (options.autoplay()) {
        autoPlayer = std::make_unique<desktop::AutoPlayer>(options.autoplaySpins, options.machineTag);
    }
    const bool saved = play(options, window, autoPlayer.get());
    if (!autoPlayer) {
        return saved ? 0 : 1;
    }
    *report = autoPlayer->report();
    return saved && report->passed() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::parseDesktopOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kelvo-slots: %s\n", error.c_str());
        desktop::printDesktopUsage(stderr);
        return 2;
    }
    if (options.help) {
        desktop::printDesktopUsage(stdout);
        return 0;
    }
    if (!options.serverUrl.empty()) {
        setenv(slots_kelvo::kGateUrlSetting, options.serverUrl.c_str(), 1);
    }
    desktop::setUpGameFolders(options.dataPath, options.resourceRoot);
    if (options.placeholderArt) {
        engine::setPlaceholderArt(*options.placeholderArt);
    }
    const char* gateUrl = std::getenv(slots_kelvo::kGateUrlSetting);
    if (!desktop::startJava(desktop::javaOptions(engine::FileUtils::getInstance()->getWritablePath(),
                                                 gateUrl ? gateUrl : ""))) {
        return 1;
    }

    // A scripted run without a window keeps the silent audio backend.
    std::unique_ptr<desktop::DesktopWindow> window;
    if (!options.headless) {
        window = desktop::DesktopWindow::open("My Game", desktop::DesktopOptions::DEFAULT_WIDTH,
                                              desktop::DesktopOptions::DEFAULT_HEIGHT, options.renderer);
        if (!window) {
            return 1;
        }
        desktop::useSoundDevice();
    }

    desktop::catchEndSignals();
    desktop::AutoPlayReport report;
    const int status = launchAndPlay(options, window.get(), &report);

    slots_kelvo::shutDownGame();
    window.reset();
    // Last on standard output, for the scripts that read it.
    if (options.autoplay()) {
        std::printf("%s\n", report.jsonLine().c_str());
        std::fflush(stdout);
    }
    return status;
}
