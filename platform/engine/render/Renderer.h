#pragma once

#include "engine/math/Color4B.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Canvas;
class NodePainter;
class Scene;
class TextRasterizer;
class TextureUploads;

// Draws the engine's scene tree with SDL2, into a window or into an
// offscreen surface. Each frame walks the scene in draw order (local
// z-order, then global z-order across the tree) with every node's full
// transform, maps the design resolution of the Director onto the output
// (as input maps it back), and draws each node's picture, letters or shapes.
// It only reads the tree.
//
// Textures are uploaded once each and kept while the engine still holds
// them. Use one renderer on the engine thread; destroy it before SDL_Quit.
class Renderer {
public:
    // Draws into `window` through an SDL renderer made here (accelerated
    // when available, else software); the window is not owned and must
    // outlive the renderer. nullptr (and a log line) when SDL refuses.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
    // Draws into a surface of its own, width x height pixels, with SDL's
    // software renderer: no display needed. nullptr (and a log line) for a
    // size that is not positive or when SDL refuses.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The output's new size in pixels (a resized window); an offscreen
    // renderer makes a new, cleared surface. Sizes that are not positive are
    // refused with a log line. The Director's frame size, which input
    // uses, is the host's to set.
    void setOutputSize(int width, int height);
    int getOutputWidth() const { return _width; }
    int getOutputHeight() const { return _height; }
    // What shows where nothing is drawn; opaque black by default.
    void setClearColor(const Color4B& color) { _clearColor = color; }

    // Clears the output and draws `scene` (usually the Director's running
    // scene; null draws nothing). A window shows it on `present`.
    void drawScene(Scene* scene);
    // Shows the drawn frame in the window (nothing offscreen). Read or save
    // the pixels before this: afterwards a window's are undefined.
    void present();

    // The output's pixels as RGBA, rows top to bottom, width * height * 4
    // bytes; empty when SDL cannot read them back.
    std::vector<unsigned char> readPixels() const;
    // Writes the output as a PNG file; false (and a log line) when it cannot.
    bool saveScreenshot(const std::string& path) const;

    // The SDL renderer drawn with; owned by this object.
    SDL_Renderer* getSdlRenderer() const { return _renderer; }

private:
    Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
    // Drops the SDL renderer, surface and everything made with them, then
    // takes these (owned from now; null for none).
    void attach(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Window* _window;
    SDL_Renderer* _renderer = nullptr;
    // Offscreen only: the surface drawn into, owned.
    SDL_Surface* _surface = nullptr;
    int _width;
    int _height;
    Color4B _clearColor = Color4B::BLACK;
    std::unique_ptr<TextureUploads> _textures;
    std::unique_ptr<TextRasterizer> _text;
    std::unique_ptr<Canvas> _canvas;
    std::unique_ptr<NodePainter> _painter;
};

} // namespace engine
