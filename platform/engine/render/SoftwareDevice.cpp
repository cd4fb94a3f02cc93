/*
 * Draws frame geometry with SDL's software renderer, into a window or into a surface the device
 * owns. Whether there is a surface decides how the device resizes and reads back its pixels. A
 * frame begins with clear, which restarts the draw call count; draw then sends each run of
 * triangles once per clip rectangle, and present shows the result in a window. Textures belong to
 * the SDL renderer that made them, so they must be released before it is destroyed.
 */
#include "engine/render/SoftwareDevice.h"

#include "engine/base/Log.h"
#include "engine/render/ClipRegion.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {

// SDL's software rasteriser overflows on large textured triangles: a
// dialog's background drawn near its size showed parts of its picture in
// the wrong places.
constexpr float kMaxCellSide = 256;

// Owns one SDL texture. It must be destroyed before its SDL renderer, because SDL frees a
// renderer's remaining textures along with it.
class SoftwareTexture : public DeviceTexture {
public:
    SoftwareTexture(SDL_Texture* texture, int width, int height) : DeviceTexture(width, height), sdl(texture) {}
    ~SoftwareTexture() override { SDL_DestroyTexture(sdl); }
    SDL_Texture* const sdl;
};

// The cast is unchecked: only textures from this device's createTexture may come here. Null stands
// for a run without a picture.
SDL_Texture* sdlTextureOf(const DeviceTexture* texture) {
    return texture ? static_cast<const SoftwareTexture*>(texture)->sdl : nullptr;
}

SDL_Surface* makeSurface(int width, int height) {
    // This format is R, G, B, A in memory order on every platform, so readPixels can copy the
    // bytes as they are.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("render", "offscreen surface of %d x %d not made: %s", width, height, SDL_GetError());
    }
    return surface;
}

// A software renderer drawing into a new surface of that size; false when SDL refuses.
bool makeOffscreen(int width, int height, SDL_Surface*& surface, SDL_Renderer*& renderer) {
    surface = makeSurface(width, height);
    if (!surface) {
        return false;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("render", "no software renderer for %d x %d: %s", width, height, SDL_GetError());
        // The renderer would not have owned the surface, so it is freed here. After false neither
        // out parameter may be used; both callers return at once.
        SDL_FreeSurface(surface);
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<SoftwareDevice> SoftwareDevice::forWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        log("render", "no software renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    // Asks for the output's size in pixels, which can differ from the window's size on a dense
    // display.
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return std::unique_ptr<SoftwareDevice>(new SoftwareDevice(window, renderer, nullptr, width, height));
}

std::unique_ptr<SoftwareDevice> SoftwareDevice::offscreen(int width, int height) {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!makeOffscreen(width, height, surface, renderer)) {
        return nullptr;
    }
    return std::unique_ptr<SoftwareDevice>(new SoftwareDevice(nullptr, renderer, surface, width, height));
}

SoftwareDevice::~SoftwareDevice() {
    // The renderer draws into the surface, so it goes first; SDL does not free the surface with
    // it.
    SDL_DestroyRenderer(_renderer);
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
}

bool SoftwareDevice::resize(int width, int height) {
    if (_surface && (width != getWidth() || height != getHeight())) {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        // The new pair is made before the old one goes, so a failure leaves the device drawing at
        // its old size.
        if (!makeOffscreen(width, height, surface, renderer)) {
            return false;
        }
        // Ends the textures made on this renderer too, which is why keepsTexturesOnResize is false
        // offscreen and the caller drops its textures first.
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
        _renderer = renderer;
        _surface = surface;
    }
    // For a window this is the whole change: its SDL renderer and textures stay.
    setSize(width, height);
    return true;
}

float SoftwareDevice::getMaxTexturedCellSide() const { return kMaxCellSide; }

std::unique_ptr<DeviceTexture> SoftwareDevice::createTexture(int width, int height, const unsigned char* rgba) {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        log("render", "no %d x %d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto made = std::make_unique<SoftwareTexture>(texture, width, height);
    if (rgba) {
        SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    } else {
        // SDL leaves a new texture's content undefined, so one made without pixels is filled with
        // transparent ones.
        const std::vector<unsigned char> transparent(static_cast<size_t>(width) * height * 4);
        SDL_UpdateTexture(texture, nullptr, transparent.data(), width * 4);
    }
    return made;
}

void SoftwareDevice::updateTexture(DeviceTexture& texture, int x, int y, int width, int height,
                                   const unsigned char* rgba) {
    const SDL_Rect rect{x, y, width, height};
    // The row length is that of the patch, not of the texture: `rgba` holds the patch alone, so 16
    // pixels across make rows of 64 bytes.
    SDL_UpdateTexture(sdlTextureOf(&texture), &rect, rgba, width * 4);
}

void SoftwareDevice::clear(const Color4B& color) {
    resetDrawCalls();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void SoftwareDevice::draw(const FrameGeometry& frame) {
    for (const DrawRun& run : frame.runs) {
        drawRun(frame, run);
    }
    // The last run's clip must not confine later drawing.
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SoftwareDevice::drawRun(const FrameGeometry& frame, const DrawRun& run) {
    SDL_Texture* texture = sdlTextureOf(run.texture);
    // SDL takes the blend mode from the texture when there is one, and from the renderer for plain
    // geometry.
    if (texture) {
        SDL_SetTextureBlendMode(texture, run.blendMode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, run.blendMode);
    }
    // SDL counts the indices from this vertex, so a run's indices start at 0 for its own first
    // vertex.
    const SDL_Vertex* first = &frame.vertices[static_cast<size_t>(run.firstVertex)];
    const int stride = static_cast<int>(sizeof(SDL_Vertex));
    const auto geometry = [&] {
        // Position, colour and texture coordinates are interleaved in one vertex, so all three
        // share its size as their stride.
        SDL_RenderGeometryRaw(_renderer, texture, &first->position.x, stride, &first->color, stride,
                              texture ? &first->tex_coord.x : nullptr, stride, run.vertexCount,
                              &frame.indices[static_cast<size_t>(run.firstIndex)], run.indexCount,
                              static_cast<int>(sizeof(uint16_t)));
        // Counts per rectangle, not per run: a run clipped to three rectangles adds three.
        countDrawCall();
    };
    // Drawn once through each of the clip's disjoint rectangles.
    if (!run.clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        geometry();
        return;
    }
    // A clip without rectangles draws nothing.
    for (const SDL_Rect& rect : run.clip->getRects()) {
        SDL_RenderSetClipRect(_renderer, &rect);
        geometry();
    }
}

std::vector<unsigned char> SoftwareDevice::readPixels() {
    const int width = getWidth();
    const int height = getHeight();
    // Widened before multiplying, so the product is not worked out in int; 100 x 50 pixels take
    // 20000 bytes.
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    if (_surface) {
        // Offscreen: the surface is the picture; copy it row by row past any padding.
        for (int y = 0; y < height; ++y) {
            std::memcpy(&rgba[static_cast<size_t>(y) * width * 4],
                        static_cast<const unsigned char*>(_surface->pixels) + static_cast<size_t>(y) * _surface->pitch,
                        static_cast<size_t>(width) * 4);
        }
        return rgba;
    }
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        log("render", "the window's pixels cannot be read: %s", SDL_GetError());
        // Empty is the sign of failure that saveScreenshot tests for.
        return {};
    }
    return rgba;
}

void SoftwareDevice::present() {
    // Offscreen there is no window to show the frame in; the surface already is the picture.
    if (_window) {
        SDL_RenderPresent(_renderer);
    }
}

} // namespace engine
