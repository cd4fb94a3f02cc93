#pragma once

#include "engine/render/GlContext.h"

#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 2.0 context on EGL's surfaceless Mesa platform: no display
// and no window, frames go into framebuffer objects. The EGL display is
// opened once per process and kept.
class EglOffscreenContext : public GlContext {
public:
    // nullptr, with `why` saying what was missing, when EGL cannot make one.
    static std::unique_ptr<EglOffscreenContext> create(std::string& why);
    ~EglOffscreenContext() override;

    bool makeCurrent() override;
    bool isOffscreen() const override { return true; }
    void swapBuffers() override {}

private:
    EglOffscreenContext(void* display, void* context) : _display(display), _context(context) {}

    void* _display;
    void* _context;
};

} // namespace engine
