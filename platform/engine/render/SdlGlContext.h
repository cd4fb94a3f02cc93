#pragma once

#include "engine/render/GlContext.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// SDL's OpenGL ES 2.0 context for a window opened with the flags of
// `prepareWindow`; frames go into the window's own framebuffer.
class SdlGlContext : public GlContext {
public:
    // Sets SDL's GL attributes for such a window (ES 2.0, a stencil buffer)
    // and returns the window flags it needs; call before SDL_CreateWindow.
    static unsigned int prepareWindow();
    // nullptr, with `why`, when the window has no GL or SDL refuses. The
    // window is not owned and must outlive the context.
    static std::unique_ptr<SdlGlContext> create(SDL_Window* window, std::string& why);
    ~SdlGlContext() override;

    bool makeCurrent() override;
    bool isOffscreen() const override { return false; }
    void swapBuffers() override;
    // The window's drawable size in pixels.
    void drawableSize(int& width, int& height) const;

private:
    SdlGlContext(SDL_Window* window, void* context) : _window(window), _context(context) {}

    SDL_Window* _window;
    void* _context;
};

} // namespace engine
