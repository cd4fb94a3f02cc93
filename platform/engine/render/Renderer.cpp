#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClipTracker.h"
#include "engine/render/NodePainter.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureUploads.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
SDL_Surface* makeSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("render", "offscreen surface of %d x %d not made: %s", width, height, SDL_GetError());
    }
    return surface;
}

// One node to draw this frame, where the walk met it.
struct Drawing {
    Node* node;
    AffineTransform toWorld;
    const ClipRegion* clip;
};
} // namespace

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    if (!window) {
        log("render", "no window to draw into");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("render", "no SDL renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return std::unique_ptr<Renderer>(new Renderer(window, renderer, nullptr, width, height));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render", "offscreen size %d x %d refused", width, height);
        return nullptr;
    }
    SDL_Surface* surface = makeSurface(width, height);
    if (!surface) {
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("render", "no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(nullptr, renderer, surface, width, height));
}

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : _window(window), _width(width), _height(height) {
    attach(renderer, surface);
}

Renderer::~Renderer() {
    attach(nullptr, nullptr);
}

void Renderer::attach(SDL_Renderer* renderer, SDL_Surface* surface) {
    // SDL textures go before the renderer that made them.
    _painter.reset();
    _canvas.reset();
    _text.reset();
    _textures.reset();
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
    _renderer = renderer;
    _surface = surface;
    if (renderer) {
        _textures = std::make_unique<TextureUploads>(renderer);
        _text = std::make_unique<TextRasterizer>(renderer);
        _canvas = std::make_unique<Canvas>(renderer);
        _painter = std::make_unique<NodePainter>(*_canvas, *_textures, *_text);
    }
}

void Renderer::setOutputSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render", "output size %d x %d refused; keeping %d x %d", width, height, _width, _height);
        return;
    }
    if (_surface && (width != _width || height != _height)) {
        SDL_Surface* surface = makeSurface(width, height);
        if (!surface) {
            return;
        }
        // The software renderer draws into one surface for life: everything made with it goes too.
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            log("render", "no software renderer for %d x %d: %s", width, height, SDL_GetError());
            SDL_FreeSurface(surface);
            return;
        }
        attach(renderer, surface);
    }
    _width = width;
    _height = height;
}

void Renderer::drawScene(Scene* scene) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, _clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    SDL_RenderClear(_renderer);
    if (scene) {
        // The same mapping input uses, for this output's size.
        DesignResolution resolution = Director::getInstance()->getDesignResolution();
        resolution.setFrameSize(static_cast<float>(_width), static_cast<float>(_height));
        const AffineTransform worldToOutput = resolution.getDesignToFrameTransform();

        ClipTracker clips(_width, _height, worldToOutput);
        std::vector<Drawing> drawings;
        scene->visit([&](Node* node, const AffineTransform& toWorld) {
            drawings.push_back({node, toWorld, clips.regionOf(node)});
        });
        // Global z-order above the tree's order; the walk's order breaks ties.
        std::stable_sort(drawings.begin(), drawings.end(), [](const Drawing& a, const Drawing& b) {
            return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
        });
        _canvas->begin(worldToOutput);
        for (const Drawing& drawing : drawings) {
            if (drawing.clip && drawing.clip->isEmpty()) {
                continue;
            }
            _canvas->setClip(drawing.clip);
            _painter->paint(drawing.node, drawing.toWorld);
        }
        _canvas->flush();
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _textures->dropUnused();
}

void Renderer::present() {
    if (_window) {
        SDL_RenderPresent(_renderer);
    }
}

std::vector<unsigned char> Renderer::readPixels() const {
    std::vector<unsigned char> rgba(static_cast<size_t>(_width) * _height * 4);
    if (_surface) {
        // Offscreen: the surface is the picture; copy it row by row past any padding.
        for (int y = 0; y < _height; ++y) {
            std::memcpy(&rgba[static_cast<size_t>(y) * _width * 4],
                        static_cast<const unsigned char*>(_surface->pixels) + static_cast<size_t>(y) * _surface->pitch,
                        static_cast<size_t>(_width) * 4);
        }
        return rgba;
    }
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), _width * 4) != 0) {
        log("render", "the window's pixels cannot be read: %s", SDL_GetError());
        return {};
    }
    return rgba;
}

bool Renderer::saveScreenshot(const std::string& path) const {
    const std::vector<unsigned char> rgba = readPixels();
    if (rgba.empty()) {
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        log("render", "screenshot not written to %s: %s", path.c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace engine
