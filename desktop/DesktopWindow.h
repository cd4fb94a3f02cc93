#pragma once

#include "engine/render/RenderBackend.h"

#include <memory>

struct SDL_Window;

namespace desktop {

// The game's window: SDL's video subsystem and one resizable window,
// closed (and the subsystem with it) when this is destroyed.
class DesktopWindow {
public:
    // A window a renderer of `backend` can draw into; for AUTOMATIC, one
    // without GL when SDL can open none with it. nullptr, with a log line
    // saying why, when there is no display.
    static std::unique_ptr<DesktopWindow> open(const char* title, int width, int height,
                                               engine::RenderBackend backend);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Owned by this object.
    SDL_Window* getSdlWindow() const { return _window; }

private:
    explicit DesktopWindow(SDL_Window* window) : _window(window) {}

    SDL_Window* _window;
};

} // namespace desktop
