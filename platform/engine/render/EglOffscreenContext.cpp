/*
 * Makes an OpenGL ES 2.0 context that needs no window, and makes it current without a surface. The
 * EGL display is opened on the first request and shared by the contexts made after it, so a
 * context destroys only itself and leaves the display open. Failures come back as text in `why`,
 * or as a log line once the context exists.
 */
#include "engine/render/EglOffscreenContext.h"

#include "engine/base/Log.h"

#include <SDL_video.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// eglGetError reports on the latest EGL call of the thread, so this has to run straight after the
// one that failed.
std::string eglError(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%x)", what, static_cast<unsigned>(eglGetError()));
    return text;
}

// Matches whole names in a list separated by spaces: EGL_KHR_image is not found in
// EGL_KHR_image_base, because an underscore follows it. A null list, as a failed query returns,
// holds nothing.
bool hasExtension(const char* extensions, const char* name) {
    if (!extensions) {
        return false;
    }
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

// The process's surfaceless display, initialised on first use; EGL_NO_DISPLAY
// (and `why`) when there is none.
EGLDisplay surfacelessDisplay(std::string& why) {
    // The outcome of the first attempt is kept, failure included, so later calls give the same
    // reason without trying again.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Asked without a display, EGL lists its client extensions, which must be known before a
        // platform display can be requested.
        if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
            failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        } else {
            EGLDisplay opened = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (opened == EGL_NO_DISPLAY) {
                failure = eglError("eglGetPlatformDisplay(surfaceless)");
            } else if (!eglInitialize(opened, nullptr, nullptr)) {
                failure = eglError("eglInitialize");
            } else if (!hasExtension(eglQueryString(opened, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
                       !hasExtension(eglQueryString(opened, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
                failure = "EGL's surfaceless display cannot make a context without a surface";
                // `display` is left at EGL_NO_DISPLAY here, so nothing else would release the
                // display just initialised.
                eglTerminate(opened);
            } else {
                display = opened;
            }
        }
    }
    why = failure;
    return display;
}

} // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(std::string& why) {
    EGLDisplay display = surfacelessDisplay(why);
    if (display == EGL_NO_DISPLAY) {
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = eglError("eglBindAPI(OpenGL ES)");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Leaving out the config relies on EGL_KHR_no_config_context, which surfacelessDisplay has
    // checked.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        why = eglError("eglCreateContext(OpenGL ES 2.0)");
        return nullptr;
    }
    return std::unique_ptr<EglOffscreenContext>(new EglOffscreenContext(display, context));
}

EglOffscreenContext::~EglOffscreenContext() {
    // EGL puts off destroying a context that is still current, so it is released first.
    if (eglGetCurrentContext() == _context) {
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(_display, _context);
}

bool EglOffscreenContext::makeCurrent() {
    if (eglGetCurrentContext() == _context) {
        return true;
    }
    // SDL notes which of its contexts is current and takes a window's for
    // current again on that note alone: let its context go, so the note holds.
    if (SDL_GL_GetCurrentContext()) {
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    }
    // Binding without surfaces relies on EGL_KHR_surfaceless_context; drawing then needs a
    // framebuffer object as its target.
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
        log("render", "%s", eglError("eglMakeCurrent").c_str());
        return false;
    }
    return true;
}

} // namespace engine
