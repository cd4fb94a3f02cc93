#pragma once

#include <string>

namespace engine {

// An OpenGL ES 2.0 context and the surface it shows on, if any. GL calls
// go to the context made current last, so each use makes its own current.
class GlContext {
public:
    virtual ~GlContext() = default;
    // False (and a log line) when the context cannot be made current.
    virtual bool makeCurrent() = 0;
    // Whether frames are drawn into a framebuffer of the drawer's own rather
    // than into a window's.
    virtual bool isOffscreen() const = 0;
    // Shows the window's back buffer; nothing offscreen.
    virtual void swapBuffers() = 0;
};

} // namespace engine
