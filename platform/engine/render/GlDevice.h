#pragma once

#include "engine/render/GlContext.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// Draws with OpenGL ES 2.0: each frame's vertices go up in one buffer and
// each run is one draw call (llvmpipe takes a frame in parts, each flushed,
// so that rasterising starts while the rest is still being built; a run
// going on from one part to the next counts once). A clip of one rectangle
// is a scissor; any other clip is written into the stencil buffer and drawn
// through it. Offscreen it draws into a framebuffer object of its own.
class GlDevice : public RenderDevice {
public:
    // Offscreen through EGL's surfaceless platform; nullptr, with `why`,
    // when no context or framebuffer can be made.
    static std::unique_ptr<GlDevice> offscreen(int width, int height, std::string& why);
    // Into a window opened with SdlGlContext::prepareWindow's flags, which
    // must outlive the device; nullptr, with `why`, when SDL gives no context.
    static std::unique_ptr<GlDevice> forWindow(SDL_Window* window, std::string& why);
    ~GlDevice() override;

    RenderBackend getBackend() const override { return RenderBackend::GL; }
    std::string describe() const override { return _description; }
    bool resize(int width, int height) override;
    bool keepsTexturesOnResize() const override { return true; }
    float getMaxTexturedCellSide() const override { return 0; }
    bool batchesFillsWithPictures() const override { return true; }
    int getVerticesPerPart() const override;
    std::unique_ptr<DeviceTexture> createTexture(int width, int height, const unsigned char* rgba) override;
    void updateTexture(DeviceTexture& texture, int x, int y, int width, int height,
                       const unsigned char* rgba) override;
    void clear(const Color4B& color) override;
    void draw(const FrameGeometry& frame) override;
    std::vector<unsigned char> readPixels() override;
    void present() override;
    void finish() override;

private:
    GlDevice(std::unique_ptr<GlContext> context, int width, int height);
    // The program, buffers and (offscreen) framebuffer; false, with `why`.
    bool setUp(std::string& why);
    bool makeFramebuffer(int width, int height, std::string& why);
    void dropFramebuffer();
    void useClip(const ClipRegion* clip);
    void writeStencil(const ClipRegion& clip);
    void useBlendMode(SDL_BlendMode mode);
    void useProgram(const GlProgram& program);
    void pointAttributesAt(size_t byteOffset);

    std::unique_ptr<GlContext> _context;
    std::string _description;
    GlProgram _tinted;
    GlProgram _untinted;
    const GlProgram* _program = nullptr;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    unsigned int _clipBuffer = 0;
    // Bound for runs without a texture.
    std::unique_ptr<DeviceTexture> _white;
    int _maxTextureSize = 0;
    // Offscreen only: the framebuffer and its attachments.
    unsigned int _framebuffer = 0;
    unsigned int _colorTexture = 0;
    unsigned int _stencilBuffer = 0;
    // This frame's stencil: the region written last and the value it holds
    // (the largest value while the stencil still needs its clear).
    const ClipRegion* _stencilRegion = nullptr;
    int _stencilValue = 0;
    SDL_BlendMode _blendMode = SDL_BLENDMODE_INVALID;
    // A software rasteriser: frames come in parts, each flushed.
    bool _drawsInParts = false;
};

} // namespace engine
