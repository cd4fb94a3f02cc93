#pragma once

#include <string>

namespace engine {

// Which drawing backend a renderer draws with.
enum class RenderBackend {
    // OpenGL ES 2.0 when a context can be made, else SDL's software renderer.
    AUTOMATIC,
    // OpenGL ES 2.0: SDL's GL context in a window, EGL's surfaceless Mesa platform offscreen.
    GL,
    // SDL's software renderer: needs neither a display nor a GL driver.
    SOFTWARE,
};

// "gl", "software" or "automatic"; false for any other name.
bool parseRenderBackend(const std::string& name, RenderBackend& backend);
const char* renderBackendName(RenderBackend backend);

} // namespace engine
