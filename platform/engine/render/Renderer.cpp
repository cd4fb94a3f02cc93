/*
 * Chooses a device, OpenGL ES or SDL's software renderer, and turns a scene into pictures on it.
 * Over the device stands a chain of helpers (atlas, texture uploads, text, canvas, painter), built
 * together and dropped together whenever the device's textures cannot survive. A frame clears the
 * output, collects the nodes in a list, orders the list, paints it through the canvas and flushes.
 * Showing, waiting and reading back go straight to the device, and a screenshot is those pixels
 * written as a PNG.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClipTracker.h"
#include "engine/render/GlDevice.h"
#include "engine/render/NodePainter.h"
#include "engine/render/SdlGlContext.h"
#include "engine/render/SoftwareDevice.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureUploads.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace engine {

// One node to draw this frame, where the walk met it.
struct Renderer::Drawing {
    // Borrowed from the scene, so an entry is good only while its frame is being drawn.
    Node* node;
    AffineTransform toWorld;
    // May be null; drawScene then skips the empty test and passes the null on to the canvas.
    const ClipRegion* clip;
};

namespace {

// Each different choice of backend is logged once per process.
void announce(const std::string& line) {
    static std::set<std::string> announced;
    // The whole line is the key, so a fallback for a different reason is logged as well.
    if (announced.insert(line).second) {
        log("render", "%s", line.c_str());
    }
}

std::string fallingBack(const char* where, const std::string& why) {
    return std::string("no OpenGL ES ") + where + " (" + why + "); drawing with SDL's software renderer";
}

} // namespace

unsigned int Renderer::prepareWindow(RenderBackend backend) {
    // The software renderer needs no window flags, and SDL's GL attributes stay untouched.
    return backend == RenderBackend::SOFTWARE ? 0 : SdlGlContext::prepareWindow();
}

bool Renderer::canDrawOffscreenWithGl(std::string& why) {
    // The lambda runs on the first call only: it makes a 1 x 1 device, drops it at once and keeps
    // the reason, which stays empty on success.
    static const std::string failure = [] {
        std::string reason;
        return GlDevice::offscreen(1, 1, reason) ? std::string() : reason;
    }();
    why = failure;
    return failure.empty();
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, RenderBackend backend) {
    if (!window) {
        log("render", "no window to draw into");
        return nullptr;
    }
    std::string why;
    if (backend != RenderBackend::SOFTWARE) {
        if (std::unique_ptr<GlDevice> device = GlDevice::forWindow(window, why)) {
            announce("drawing with " + device->describe());
            return std::unique_ptr<Renderer>(new Renderer(std::move(device)));
        }
        // A caller who asked for GL gets no substitute; only AUTOMATIC goes on, with `why` kept
        // for the fallback line.
        if (backend == RenderBackend::GL) {
            log("render", "no OpenGL ES in the window: %s", why.c_str());
            return nullptr;
        }
    }
    std::unique_ptr<SoftwareDevice> device = SoftwareDevice::forWindow(window);
    // The device has already logged why.
    if (!device) {
        return nullptr;
    }
    announce(backend == RenderBackend::AUTOMATIC ? fallingBack("in the window", why)
                                                 : "drawing with " + device->describe());
    return std::unique_ptr<Renderer>(new Renderer(std::move(device)));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, RenderBackend backend) {
    if (width <= 0 || height <= 0) {
        log("render", "offscreen size %d x %d refused", width, height);
        return nullptr;
    }
    std::string why;
    if (backend != RenderBackend::SOFTWARE) {
        // GL skips the remembered probe, so `why` comes from a try at the real size. AUTOMATIC
        // probes first, so where GL is missing the failed setup is paid for once per process. If
        // the probe passes but this size fails, AUTOMATIC still reaches the software device.
        if (backend == RenderBackend::GL || canDrawOffscreenWithGl(why)) {
            if (std::unique_ptr<GlDevice> device = GlDevice::offscreen(width, height, why)) {
                announce("drawing with " + device->describe());
                return std::unique_ptr<Renderer>(new Renderer(std::move(device)));
            }
        }
        if (backend == RenderBackend::GL) {
            log("render", "no OpenGL ES offscreen: %s", why.c_str());
            return nullptr;
        }
    }
    std::unique_ptr<SoftwareDevice> device = SoftwareDevice::offscreen(width, height);
    if (!device) {
        return nullptr;
    }
    announce(backend == RenderBackend::AUTOMATIC ? fallingBack("offscreen", why)
                                                 : "drawing with " + device->describe());
    return std::unique_ptr<Renderer>(new Renderer(std::move(device)));
}

// The device must not be null, since buildDrawing dereferences it; both factories check before
// they construct.
Renderer::Renderer(std::unique_ptr<RenderDevice> device) : _device(std::move(device)) { buildDrawing(); }

Renderer::~Renderer() {
    // Device textures go before the device that made them.
    dropDrawing();
}

void Renderer::buildDrawing() {
    // Each helper is built on earlier ones, so this order is fixed.
    _atlas = std::make_unique<TextureAtlas>(*_device);
    _textures = std::make_unique<TextureUploads>(*_atlas);
    _text = std::make_unique<TextRasterizer>(*_atlas);
    const TextureRegion* fill = nullptr;
    // Plain fills can share a batch with pictures by using the atlas's white region. The canvas
    // gets null instead when the device does not want that, as the software one does not, or when
    // the region has no texture.
    if (_device->batchesFillsWithPictures() && _atlas->white().texture) {
        fill = &_atlas->white();
    }
    _canvas = std::make_unique<Canvas>(*_device, fill);
    _painter = std::make_unique<NodePainter>(*_canvas, *_textures, *_text);
}

void Renderer::dropDrawing() {
    // The reverse of the building order, so no helper outlives one it was built on.
    _painter.reset();
    _canvas.reset();
    _text.reset();
    _textures.reset();
    _atlas.reset();
}

RenderBackend Renderer::getBackend() const { return _device->getBackend(); }

int Renderer::getOutputWidth() const { return _device->getWidth(); }

int Renderer::getOutputHeight() const { return _device->getHeight(); }

int Renderer::getDrawCallCount() const { return _device->getDrawCallCount(); }

void Renderer::setOutputSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render", "output size %d x %d refused; keeping %d x %d", width, height, getOutputWidth(),
            getOutputHeight());
        return;
    }
    if (_device->keepsTexturesOnResize()) {
        _device->resize(width, height);
        return;
    }
    // Here a new size costs every texture, so an unchanged size does nothing. The helpers go
    // before the resize, while the device that made their textures is still whole, and are built
    // anew after it.
    if (width != getOutputWidth() || height != getOutputHeight()) {
        dropDrawing();
        _device->resize(width, height);
        buildDrawing();
    }
}

void Renderer::drawScene(Scene* scene) {
    _device->clear(_clearColor);
    if (scene) {
        const int width = getOutputWidth();
        const int height = getOutputHeight();
        // The same mapping input uses, for this output's size.
        DesignResolution resolution = Director::getInstance()->getDesignResolution();
        // Changes a local copy; the Director keeps its own frame size.
        resolution.setFrameSize(static_cast<float>(width), static_cast<float>(height));
        const AffineTransform worldToOutput = resolution.getDesignToFrameTransform();

        ClipTracker clips(width, height, worldToOutput);
        // Kept from frame to frame: a large list would be new pages each frame.
        std::vector<Drawing>& drawings = _drawings;
        drawings.clear();
        // The walk only collects: nothing can be painted until the global order of all nodes is
        // known.
        scene->visit([&](Node* node, const AffineTransform& toWorld) {
            drawings.push_back({node, toWorld, clips.regionOf(node)});
        });
        // Global z-order above the tree's order; the walk's order breaks ties.
        const auto globalZBefore = [](const Drawing& a, const Drawing& b) {
            return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
        };
        // Most frames use no global z-order: their list is in order already.
        if (!std::is_sorted(drawings.begin(), drawings.end(), globalZBefore)) {
            // Stable, so equal values keep the walk's order: 0, 0, -1, 0 puts the third node first
            // and leaves the other three as they were.
            std::stable_sort(drawings.begin(), drawings.end(), globalZBefore);
        }
        _canvas->begin(worldToOutput);
        for (const Drawing& drawing : drawings) {
            // Nothing of this node could show, so it is not painted at all.
            if (drawing.clip && drawing.clip->isEmpty()) {
                continue;
            }
            _canvas->setClip(drawing.clip);
            _painter->paint(drawing.node, drawing.toWorld);
        }
        // Sends what the canvas still holds while the frame's clip tracker and textures are alive.
        _canvas->flush();
        // Leaves no node pointers behind but keeps the list's memory.
        drawings.clear();
    }
    // Comes after the flush, so no texture goes while drawing still needs it; it runs without a
    // scene too.
    _textures->dropUnused();
}

void Renderer::present() { _device->present(); }

void Renderer::finish() { _device->finish(); }

std::vector<unsigned char> Renderer::readPixels() const { return _device->readPixels(); }

bool Renderer::saveScreenshot(const std::string& path) const {
    const std::vector<unsigned char> rgba = readPixels();
    if (rgba.empty()) {
        return false;
    }
    png_image image;
    // libpng wants the structure zeroed before its version and fields are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(getOutputWidth());
    image.height = static_cast<png_uint_32>(getOutputHeight());
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 means tightly packed rows, top first, just as readPixels returns them.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        log("render", "screenshot not written to %s: %s", path.c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace engine
