#pragma once

#include "engine/math/Color4B.h"
#include "engine/render/RenderBackend.h"

#include <SDL_blendmode.h>
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClipRegion;

// A picture uploaded to a device, RGBA, sampled linearly and clamped at its
// edges. Destroy it before the device that made it.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

protected:
    DeviceTexture(int width, int height) : _width(width), _height(height) {}

private:
    int _width;
    int _height;
};

// Triangles of a frame that share a texture, a blend mode and a clip: one
// draw on a device that can clip in one go.
struct DrawRun {
    // Null: filled with the vertex colours.
    const DeviceTexture* texture = nullptr;
    SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
    // Null: anywhere.
    const ClipRegion* clip = nullptr;
    // Whether any vertex colour is other than opaque white; untinted runs
    // may draw the texture alone.
    bool tinted = false;
    // Goes on with the last run of the part handed over before: the same
    // draw of the batching, not another.
    bool continuesPrevious = false;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    // Indices count from the run's first vertex.
    int indexCount = 0;
};

// A frame's triangles, or a part of them: every vertex in output pixels
// (y down), and the runs that draw them in order.
struct FrameGeometry {
    const std::vector<SDL_Vertex>& vertices;
    const std::vector<uint16_t>& indices;
    const std::vector<DrawRun>& runs;
};

// Where a renderer's frames go: a window or an offscreen picture, drawn by
// one backend. Used on one thread.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual RenderBackend getBackend() const = 0;
    // What draws, for the log: the backend and, for GL, the driver.
    virtual std::string describe() const = 0;
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    // The output's new size in pixels; false (and a log line) when it
    // cannot be had, keeping the old one.
    virtual bool resize(int width, int height) = 0;
    // Whether the textures made so far survive `resize`.
    virtual bool keepsTexturesOnResize() const = 0;
    // Textured triangles longer than this on the output must be drawn in
    // smaller cells; 0 for no limit.
    virtual float getMaxTexturedCellSide() const = 0;
    // Whether shapes of one colour should sample a white texel of the atlas
    // and so join the runs of pictures around them: true where a run costs
    // more than sampling a texture does.
    virtual bool batchesFillsWithPictures() const = 0;
    // A frame goes to `draw` in parts of about this many vertices (whole
    // shapes), so the device draws while the rest is still being built;
    // 0 for the whole frame at once.
    virtual int getVerticesPerPart() const = 0;

    // A width x height texture holding `rgba` (rows top down), or
    // transparent when null; nullptr (and a log line) when the device
    // refuses it.
    virtual std::unique_ptr<DeviceTexture> createTexture(int width, int height, const unsigned char* rgba) = 0;
    // Replaces the width x height pixels at (x, y) of `texture`.
    virtual void updateTexture(DeviceTexture& texture, int x, int y, int width, int height,
                               const unsigned char* rgba) = 0;

    // Starts a frame filled with `color`.
    virtual void clear(const Color4B& color) = 0;
    // Draws a frame's triangles, or the next part of them; the clip regions
    // must live until it returns.
    virtual void draw(const FrameGeometry& frame) = 0;
    // The output's pixels as RGBA, rows top to bottom; empty when they
    // cannot be read.
    virtual std::vector<unsigned char> readPixels() = 0;
    // Shows the frame in the window (nothing offscreen).
    virtual void present() = 0;
    // Returns once everything drawn so far is in the output.
    virtual void finish() = 0;

    // The draw calls made since the last `clear`.
    int getDrawCallCount() const { return _drawCalls; }

protected:
    RenderDevice(int width, int height) : _width(width), _height(height) {}
    void setSize(int width, int height) {
        _width = width;
        _height = height;
    }
    void countDrawCall() { ++_drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }

private:
    int _width;
    int _height;
    int _drawCalls = 0;
};

} // namespace engine
