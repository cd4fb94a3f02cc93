// The desktop program: the game in a window (or headless, for scripted
// runs), with the JVM, the sound device and the user's folders a phone
// would give it.

#include "app/GameApplication.h"
#include "app/ShellScreens.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FrameLoop.h"
#include "desktop/GameFolders.h"
#include "desktop/InstallPaths.h"
#include "desktop/JavaStartup.h"
#include "desktop/SoundDevice.h"
#include "desktop/WindowEvents.h"
#include "dialogs/ShellDialogs.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyScreen.h"
#include "server/SlotsKelvoClient.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Runs the frame loop, drawing each frame into the window, or only the last
// one offscreen when a headless run asks for a screenshot. False when the
// screenshot could not be saved.
bool play(const desktop::DesktopOptions& options, desktop::DesktopWindow* window) {
    std::unique_ptr<engine::Renderer> renderer;
    if (window) {
        renderer = engine::Renderer::createForWindow(window->getSdlWindow());
    } else if (!options.screenshotPath.empty()) {
        renderer = engine::Renderer::createOffscreen(desktop::DesktopOptions::DEFAULT_WIDTH,
                                                     desktop::DesktopOptions::DEFAULT_HEIGHT);
    }
    if ((window || !options.screenshotPath.empty()) && !renderer) {
        return false;
    }

    desktop::WindowEvents events;
    desktop::FrameLoop loop;
    loop.frames = options.frames;
    loop.paced = window != nullptr;
    if (window) {
        loop.beforeFrame = [&events, &renderer] {
            SDL_Event event;
            // A minimised game waits for its window to come back.
            while (events.isMinimised() ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) {
                events.handle(event);
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    renderer->setOutputSize(event.window.data1, event.window.data2);
                }
            }
            return !events.isMinimised();
        };
    }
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
        setenv("KELVO_GATE_URL", options.serverUrl.c_str(), 1);
    }
    desktop::setUpGameFolders(options.dataPath, options.resourceRoot);
    engine::setPlaceholderArt(options.placeholderArt);
    if (!desktop::startJava()) {
        return 1;
    }

    // A scripted run without a window keeps the silent audio backend.
    std::unique_ptr<desktop::DesktopWindow> window;
    if (!options.headless) {
        window = desktop::DesktopWindow::open("My Game", desktop::DesktopOptions::DEFAULT_WIDTH,
                                              desktop::DesktopOptions::DEFAULT_HEIGHT);
        if (!window) {
            return 1;
        }
        desktop::useSoundDevice();
    }
    engine::Director::getInstance()->setFrameSize(desktop::DesktopOptions::DEFAULT_WIDTH,
                                                  desktop::DesktopOptions::DEFAULT_HEIGHT);

    slots_kelvo::installLobbyScreen(slots_kelvo::shellScreens());
    slots_kelvo::installShellDialogs(slots_kelvo::shellScreens());
    slots_kelvo::GameApplication application;
    int status = 0;
    if (application.applicationDidFinishLaunching()) {
        status = play(options, window.get()) ? 0 : 1;
    } else {
        engine::log("desktop", "the application did not start");
        status = 1;
    }

    engine::SimpleAudioEngine::end();
    // Ends a login still under way while the scheduler its threads post to exists.
    slots_kelvo::SlotsKelvoClient::destroyInstance();
    engine::Director::destroyInstance();
    engine::PoolManager::destroyInstance();
    window.reset();
    return status;
}
