#pragma once

#include "engine/render/RenderDevice.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Draws with SDL's software renderer into a window or into a surface of
// its own.
class SoftwareDevice : public RenderDevice {
public:
    // The window is not owned and must outlive the device; nullptr (and a
    // log line) when SDL refuses.
    static std::unique_ptr<SoftwareDevice> forWindow(SDL_Window* window);
    // nullptr (and a log line) when SDL refuses.
    static std::unique_ptr<SoftwareDevice> offscreen(int width, int height);
    ~SoftwareDevice() override;

    RenderBackend getBackend() const override { return RenderBackend::SOFTWARE; }
    std::string describe() const override { return "SDL's software renderer"; }
    bool resize(int width, int height) override;
    // An offscreen renderer draws into one surface for life: a new size is a new renderer.
    bool keepsTexturesOnResize() const override { return _surface == nullptr; }
    float getMaxTexturedCellSide() const override;
    // A textured triangle costs more per pixel than a filled one.
    bool batchesFillsWithPictures() const override { return false; }
    int getVerticesPerPart() const override { return 0; }
    std::unique_ptr<DeviceTexture> createTexture(int width, int height, const unsigned char* rgba) override;
    void updateTexture(DeviceTexture& texture, int x, int y, int width, int height,
                       const unsigned char* rgba) override;
    void clear(const Color4B& color) override;
    void draw(const FrameGeometry& frame) override;
    std::vector<unsigned char> readPixels() override;
    void present() override;
    // SDL's software renderer has drawn everything by the time it returns.
    void finish() override {}

private:
    SoftwareDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
        : RenderDevice(width, height), _window(window), _renderer(renderer), _surface(surface) {}
    void drawRun(const FrameGeometry& frame, const DrawRun& run);

    SDL_Window* _window;
    // Owned.
    SDL_Renderer* _renderer;
    // Offscreen only: the surface drawn into, owned.
    SDL_Surface* _surface;
};

} // namespace engine
