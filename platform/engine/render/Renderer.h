#pragma once

#include "engine/math/Color4B.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Canvas;
class NodePainter;
class RenderDevice;
class Scene;
class TextRasterizer;
class TextureAtlas;
class TextureUploads;

// Draws the engine's scene tree into a window or into an offscreen
// picture, with OpenGL ES 2.0 or with SDL's software renderer. Each frame
// walks the scene in draw order (local z-order, then global z-order across
// the tree) with every node's full transform, maps the design resolution of
// the Director onto the output (as input maps it back), and draws each
// node's picture, letters or shapes. It only reads the tree.
//
// Textures are uploaded once each and kept while the engine still holds
// them; small ones share atlas pages. Use one renderer on the engine
// thread; destroy it before SDL_Quit.
class Renderer {
public:
    // Sets SDL up for a window that a renderer of `backend` will draw into
    // and returns the SDL_CreateWindow flags it needs; call before opening it.
    static unsigned int prepareWindow(RenderBackend backend);
    // Draws into `window`, which is not owned and must outlive the renderer.
    // GL needs a window opened with prepareWindow's flags. AUTOMATIC falls
    // back on the software renderer, saying so in a log line. nullptr (and
    // a log line) when the backend cannot draw there.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window,
                                                     RenderBackend backend = RenderBackend::AUTOMATIC);
    // Draws into a picture of its own, width x height pixels: no display
    // needed. AUTOMATIC uses GL when an EGL context can be made, else the
    // software renderer (one log line per process says which). nullptr (and
    // a log line) for a size that is not positive or a backend that cannot
    // draw.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height,
                                                     RenderBackend backend = RenderBackend::AUTOMATIC);
    // Whether an offscreen GL renderer can be made here; false, with `why`,
    // when it cannot. Asked once per process, then remembered.
    static bool canDrawOffscreenWithGl(std::string& why);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // GL or SOFTWARE: what this renderer draws with.
    RenderBackend getBackend() const;
    // The output's new size in pixels (a resized window); an offscreen
    // renderer makes a new, cleared picture. Sizes that are not positive are
    // refused with a log line. The Director's frame size, which input
    // uses, is the host's to set.
    void setOutputSize(int width, int height);
    int getOutputWidth() const;
    int getOutputHeight() const;
    // What shows where nothing is drawn; opaque black by default.
    void setClearColor(const Color4B& color) { _clearColor = color; }

    // Clears the output and draws `scene` (usually the Director's running
    // scene; null draws nothing). A window shows it on `present`.
    void drawScene(Scene* scene);
    // Shows the drawn frame in the window (nothing offscreen). Read or save
    // the pixels before this: afterwards a window's are undefined.
    void present();
    // Returns once the frame is drawn: a GL driver may still be drawing it
    // when drawScene returns (reading pixels waits for it too).
    void finish();
    // The draw calls the last frame took.
    int getDrawCallCount() const;

    // The output's pixels as RGBA, rows top to bottom, width * height * 4
    // bytes; empty when they cannot be read back.
    std::vector<unsigned char> readPixels() const;
    // Writes the output as a PNG file; false (and a log line) when it cannot.
    bool saveScreenshot(const std::string& path) const;

private:
    struct Drawing;

    explicit Renderer(std::unique_ptr<RenderDevice> device);
    // The atlas, caches and painter that draw on the device, made anew.
    void buildDrawing();
    void dropDrawing();

    std::unique_ptr<RenderDevice> _device;
    Color4B _clearColor = Color4B::BLACK;
    std::unique_ptr<TextureAtlas> _atlas;
    std::unique_ptr<TextureUploads> _textures;
    std::unique_ptr<TextRasterizer> _text;
    std::unique_ptr<Canvas> _canvas;
    std::unique_ptr<NodePainter> _painter;
    // The frame's nodes in drawing order, empty between frames.
    std::vector<Drawing> _drawings;
};

} // namespace engine
