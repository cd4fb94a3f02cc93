/*
 * Opens the SDL window and ties the video subsystem's lifetime to it. open starts the subsystem,
 * rules out drivers without a display and creates the window; the destructor undoes both. Until a
 * DesktopWindow exists no destructor can run, so the failure paths after start-up quit the
 * subsystem themselves.
 */
#include "desktop/DesktopWindow.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstring>

namespace desktop {

std::unique_ptr<DesktopWindow> DesktopWindow::open(const char* title, int width, int height,
                                                   engine::RenderBackend backend) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("desktop", "no display for a window (%s); run with --headless", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        engine::log("desktop", "no display to open a window on (SDL's video driver is '%s'); run with --headless",
                    driver);
        // This follows the log line, which still uses SDL's driver name.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The renderer is asked first because its flags must be known when the window is created.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | engine::Renderer::prepareWindow(backend);
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // Only the automatic choice may fall back; a backend asked for by name fails instead.
    if (!window && backend == engine::RenderBackend::AUTOMATIC && (flags & SDL_WINDOW_OPENGL)) {
        // No GL library or visual: a plain window for the software renderer.
        engine::log("desktop", "no window for OpenGL ES (%s); opening one without", SDL_GetError());
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE);
    }
    if (!window) {
        engine::log("desktop", "the window could not be opened (%s); run with --headless", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window));
}

DesktopWindow::~DesktopWindow() {
    // The window goes before the subsystem it belongs to.
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace desktop
