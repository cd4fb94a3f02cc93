#include "engine/render/SdlGlContext.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {
constexpr int kStencilBits = 8;
} // namespace

unsigned int SdlGlContext::prepareWindow() {
    // EGL on X11 too: the same path as offscreen and on a phone.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_WINDOW_OPENGL;
}

std::unique_ptr<SdlGlContext> SdlGlContext::create(SDL_Window* window, std::string& why) {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        why = "the window was not opened for OpenGL";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        why = std::string("SDL made no OpenGL ES 2.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // The frame loop keeps the pace; a swap never waits for the display.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<SdlGlContext>(new SdlGlContext(window, context));
}

SdlGlContext::~SdlGlContext() {
    if (SDL_GL_GetCurrentContext() == _context) {
        SDL_GL_MakeCurrent(_window, nullptr);
    }
    SDL_GL_DeleteContext(_context);
}

// SDL skips the call while its note says the context is current; offscreen
// contexts keep that note true.
bool SdlGlContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(_window, _context) != 0) {
        log("render", "the window's GL context cannot be made current: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlGlContext::swapBuffers() { SDL_GL_SwapWindow(_window); }

void SdlGlContext::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

} // namespace engine
