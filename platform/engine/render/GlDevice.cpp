/*
 * Draws frame geometry with OpenGL ES 2.0, into a framebuffer object offscreen or into a window.
 * The factories make a context, wrap it in a device and run setUp, which makes the lasting GL
 * objects and state. A frame then goes through clear, one or more calls of draw, and readPixels or
 * present; clear sets the viewport, output scale and stencil counter that draw relies on. The
 * device remembers the program, blend mode and stencil region in use to skip repeated work, so
 * these must change only through their helpers, which expect the context to be current.
 */
#include "engine/render/GlDevice.h"

#include "engine/base/Log.h"
#include "engine/render/ClipRegion.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/SdlGlContext.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Values a stencil clip can take before the buffer is cleared again.
constexpr int kStencilValues = 255;
// Two triangles drawn without indices, so the two corners they share are given twice.
constexpr int kVerticesPerRect = 6;
// llvmpipe rasterises what was flushed while the rest of the frame is still
// being built and set up; a GPU that draws in tiles would only split its
// pass, so only a software rasteriser takes a frame in parts of this many
// vertices.
constexpr int kVerticesPerPart = 3072;

// A texture name means something only in its own context, so the destructor makes that current
// before deleting. The context is held by reference and must outlive the texture.
class GlTexture : public DeviceTexture {
public:
    GlTexture(GlContext& context, GLuint texture, int width, int height)
        : DeviceTexture(width, height), context(context), name(texture) {}
    ~GlTexture() override {
        if (context.makeCurrent()) {
            glDeleteTextures(1, &name);
        }
    }
    GlContext& context;
    const GLuint name;
};

// The cast is unchecked: the texture must be one that a GlDevice created, and from the same
// context.
GLuint nameOf(const DeviceTexture& texture) { return static_cast<const GlTexture&>(texture).name; }

std::string glError(const char* what, GLenum error) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (GL error 0x%x)", what, static_cast<unsigned>(error));
    return text;
}

// Works on the texture bound at the moment. GL's default minifying filter expects mipmaps, and ES
// 2.0 samples sizes that are not powers of two only with clamping and without mipmaps.
void sampleLinearlyClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

std::unique_ptr<GlDevice> GlDevice::offscreen(int width, int height, std::string& why) {
    std::unique_ptr<EglOffscreenContext> context = EglOffscreenContext::create(why);
    if (!context) {
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(std::move(context), width, height));
    // If setUp fails, the device is destroyed with the local pointer and `why` keeps the reason.
    return device->setUp(why) ? std::move(device) : nullptr;
}

std::unique_ptr<GlDevice> GlDevice::forWindow(SDL_Window* window, std::string& why) {
    std::unique_ptr<SdlGlContext> context = SdlGlContext::create(window, why);
    if (!context) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    // Read before the context is moved into the device.
    context->drawableSize(width, height);
    std::unique_ptr<GlDevice> device(new GlDevice(std::move(context), width, height));
    return device->setUp(why) ? std::move(device) : nullptr;
}

GlDevice::GlDevice(std::unique_ptr<GlContext> context, int width, int height)
    : RenderDevice(width, height), _context(std::move(context)) {}

GlDevice::~GlDevice() {
    // The white texture's destructor uses the context, so it has to run while the context still
    // exists. If the context cannot be made current, the GL names below are left alone, since the
    // deletes would reach whichever context is current.
    _white.reset();
    if (_context->makeCurrent()) {
        dropFramebuffer();
        const GLuint buffers[] = {_vertexBuffer, _indexBuffer, _clipBuffer};
        glDeleteBuffers(3, buffers);
        _tinted.destroy();
        _untinted.destroy();
    }
}

// Runs once, before the device is handed out. The state set at the end is not touched again by
// draw, which therefore counts on it for every frame.
bool GlDevice::setUp(std::string& why) {
    if (!_context->makeCurrent()) {
        why = "the new GL context cannot be made current";
        return false;
    }
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    _description = "OpenGL ES (" + text(GL_RENDERER) + "; " + text(GL_VERSION) + ")";
    _drawsInParts = text(GL_RENDERER).find("llvmpipe") != std::string::npos;
    // createTexture compares sizes with this limit, so it must be read before the white texture is
    // made.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    if (!_tinted.build(true, why) || !_untinted.build(false, why)) {
        return false;
    }
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    _vertexBuffer = buffers[0];
    _indexBuffer = buffers[1];
    _clipBuffer = buffers[2];
    // Pixel rows carry no padding in either direction, which fits the buffers of width * 4 bytes a
    // row used here.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const unsigned char white[4] = {255, 255, 255, 255};
    // Runs without a texture sample this one, so they need no program of their own.
    _white = createTexture(1, 1, white);
    if (!_white) {
        why = "no texture could be made";
        return false;
    }
    if (_context->isOffscreen() && !makeFramebuffer(getWidth(), getHeight(), why)) {
        return false;
    }
    for (const GlProgram* program : {&_untinted, &_tinted}) {
        useProgram(*program);
        // glUniform1i acts on the program in use, hence useProgram first. Textures are bound on
        // unit 0, the unit active by default.
        glUniform1i(program->texture, 0);
    }
    glEnableVertexAttribArray(GlProgram::POSITION);
    glEnableVertexAttribArray(GlProgram::COLOR);
    glEnableVertexAttribArray(GlProgram::TEXTURE_COORDINATE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // GL holds an error until it is read, so one check here covers the state calls above.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        why = glError("setting up the GL state", error);
        return false;
    }
    return true;
}

// Gives the offscreen frame a colour texture and an 8-bit stencil of the same size, enough for the
// values up to 255 that writeStencil uses. The new framebuffer stays bound on success; on failure
// everything made here is dropped again.
bool GlDevice::makeFramebuffer(int width, int height, std::string& why) {
    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &_stencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _stencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencilBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char text[96];
        std::snprintf(text, sizeof text, "no %d x %d framebuffer with a stencil (status 0x%x)", width, height,
                      static_cast<unsigned>(status));
        why = text;
        dropFramebuffer();
        return false;
    }
    return true;
}

// GL ignores the name 0 in these deletes, so setting the names to 0 makes a second call harmless.
void GlDevice::dropFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_stencilBuffer);
    glDeleteTextures(1, &_colorTexture);
    _framebuffer = _stencilBuffer = _colorTexture = 0;
}

// A window's device only notes the new size, which reaches the viewport at the next clear.
// Offscreen, a changed size replaces the framebuffer and loses its content, while an unchanged one
// leaves it alone. The size is stored last, so after a failure getWidth and getHeight still give
// the old one for the framebuffer made in its place.
bool GlDevice::resize(int width, int height) {
    if (_context->isOffscreen() && (width != getWidth() || height != getHeight())) {
        if (!_context->makeCurrent()) {
            return false;
        }
        dropFramebuffer();
        std::string why;
        if (!makeFramebuffer(width, height, why)) {
            log("render", "%s; keeping %d x %d", why.c_str(), getWidth(), getHeight());
            makeFramebuffer(getWidth(), getHeight(), why);
            return false;
        }
    }
    setSize(width, height);
    return true;
}

// Returns 0 when frames should come whole.
int GlDevice::getVerticesPerPart() const { return _drawsInParts ? kVerticesPerPart : 0; }

std::unique_ptr<DeviceTexture> GlDevice::createTexture(int width, int height, const unsigned char* rgba) {
    if (width > _maxTextureSize || height > _maxTextureSize) {
        log("render", "no %d x %d texture: GL's largest is %d a side", width, height, _maxTextureSize);
        return nullptr;
    }
    if (!_context->makeCurrent()) {
        return nullptr;
    }
    // Without pixels GL would leave the content undefined, so zeros are uploaded, 512 bytes for 16
    // x 8; with pixels given the vector stays empty.
    const std::vector<unsigned char> transparent(rgba ? 0 : static_cast<size_t>(width) * height * 4);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    sampleLinearlyClamped();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba ? rgba : transparent.data());
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("render", "no %d x %d texture: %s", width, height, glError("glTexImage2D", error).c_str());
        glDeleteTextures(1, &name);
        return nullptr;
    }
    return std::make_unique<GlTexture>(*_context, name, width, height);
}

// The rectangle must lie inside the texture, and `rgba` holds its rows without gaps, width *
// height * 4 bytes.
void GlDevice::updateTexture(DeviceTexture& texture, int x, int y, int width, int height,
                             const unsigned char* rgba) {
    if (_context->makeCurrent()) {
        glBindTexture(GL_TEXTURE_2D, nameOf(texture));
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
}

// Must come before a frame's first draw, which sets neither framebuffer, viewport nor output
// scale. Forgetting the stencil region matters as well: regions are told apart by address, and a
// new frame's region may sit where an old one was.
void GlDevice::clear(const Color4B& color) {
    resetDrawCalls();
    _stencilRegion = nullptr;
    // Most frames clip no stencil: the frame's first stencil clip clears it,
    // and the others skip a clear of the whole buffer.
    _stencilValue = kStencilValues;
    if (!_context->makeCurrent()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, getWidth(), getHeight());
    for (const GlProgram* program : {&_untinted, &_tinted}) {
        useProgram(*program);
        // Clip space is 2 units across, so on an output 800 pixels wide one pixel is 0.0025 units.
        // The minus turns y over, as output rows count down and clip space goes up.
        glUniform2f(program->outputScale, 2.0f / static_cast<float>(getWidth()),
                    -2.0f / static_cast<float>(getHeight()));
    }
    // glClear obeys the scissor box and the colour mask, so what earlier clips left behind is
    // undone before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The offsets count into the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the right
// buffer must be bound first. Colour bytes are normalised, 255 arriving as 1.0.
void GlDevice::pointAttributesAt(size_t byteOffset) {
    const auto at = [byteOffset](size_t member) { return reinterpret_cast<const void*>(byteOffset + member); };
    const GLsizei stride = sizeof(SDL_Vertex);
    glVertexAttribPointer(GlProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SDL_Vertex, position)));
    glVertexAttribPointer(GlProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SDL_Vertex, color)));
    glVertexAttribPointer(GlProgram::TEXTURE_COORDINATE, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(SDL_Vertex, tex_coord)));
}

// Uploads the vertices and indices once and then draws the runs in their order, which blending
// depends on.
void GlDevice::draw(const FrameGeometry& frame) {
    if (!_context->makeCurrent()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Giving the buffer new storage each time lets the driver keep the old data for draws still
    // under way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(SDL_Vertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.indices.size() * sizeof(uint16_t)),
                 frame.indices.data(), GL_STREAM_DRAW);
    // Kept for this call only, because creating or updating a texture in between changes the
    // binding. 0 is no generated name, so the first run drawn binds its texture.
    GLuint bound = 0;
    for (const DrawRun& run : frame.runs) {
        // An empty region lets nothing through; skipping it here also means useClip gets regions
        // with at least one rectangle.
        if (run.indexCount == 0 || (run.clip && run.clip->isEmpty())) {
            continue;
        }
        // Comes before the attributes are set, since writing a stencil points them at the clip
        // buffer.
        useClip(run.clip);
        useBlendMode(run.blendMode);
        useProgram(run.tinted ? _tinted : _untinted);
        const GLuint texture = nameOf(run.texture ? *run.texture : *_white);
        if (texture != bound) {
            glBindTexture(GL_TEXTURE_2D, texture);
            bound = texture;
        }
        // A stencil clip is written from a buffer of its own.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        // Indices count from the run's first vertex, so 16 bits limit a run and not the whole
        // frame. With firstVertex 100 and vertices of 20 bytes the attributes start at byte 2000,
        // and index 2 fetches vertex 102.
        pointAttributesAt(static_cast<size_t>(run.firstVertex) * sizeof(SDL_Vertex));
        glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint16_t)));
        // A run carried on from the part before was counted there, so splitting a frame does not
        // raise the count.
        if (!run.continuesPrevious) {
            countDrawCall();
        }
    }
    if (_drawsInParts) {
        glFlush();
    }
}

// Picks the cheapest means: no test without a clip, the scissor box for a single rectangle, the
// stencil for more. Each branch also switches off the tests it does not use, as the previous run
// may have left them on.
void GlDevice::useClip(const ClipRegion* clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const std::vector<SDL_Rect>& rects = clip->getRects();
    if (rects.size() == 1) {
        // GL counts scissor rows from the bottom.
        const SDL_Rect& rect = rects.front();
        glEnable(GL_SCISSOR_TEST);
        // On an output 600 high, a rectangle at y 10 and 50 high starts at GL row 540.
        glScissor(rect.x, getHeight() - rect.y - rect.h, rect.w, rect.h);
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glDisable(GL_SCISSOR_TEST);
    // While the region is the one written last, its pixels still carry the current value, so runs
    // that share it write the stencil once.
    if (clip != _stencilRegion) {
        writeStencil(*clip);
    }
    glEnable(GL_STENCIL_TEST);
    // Pixels stamped for earlier regions hold smaller values and fail the test.
    glStencilFunc(GL_EQUAL, _stencilValue, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Stamps the region's pixels with a value of its own, so the stencil need not be cleared between
// regions. The counter starts a frame at 255, so the first region clears the buffer and gets 1,
// and the 256th clears it again. The clear obeys the scissor box, which useClip has switched off
// by then.
void GlDevice::writeStencil(const ClipRegion& clip) {
    if (_stencilValue == kStencilValues) {
        glClear(GL_STENCIL_BUFFER_BIT);
        _stencilValue = 0;
    }
    ++_stencilValue;
    _stencilRegion = &clip;
    // The region's pixel rectangles, corners on pixel edges: exactly their pixels' centres are inside.
    std::vector<SDL_Vertex> corners;
    corners.reserve(clip.getRects().size() * kVerticesPerRect);
    for (const SDL_Rect& rect : clip.getRects()) {
        const float left = static_cast<float>(rect.x), right = static_cast<float>(rect.x + rect.w);
        const float top = static_cast<float>(rect.y), bottom = static_cast<float>(rect.y + rect.h);
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, top}, {right, bottom},
                                   {left, bottom}}) {
            corners.push_back({{x, y}, {255, 255, 255, 255}, {0, 0}});
        }
    }
    glEnable(GL_STENCIL_TEST);
    // Every pixel covered passes and takes the new value, whatever it held before.
    glStencilFunc(GL_ALWAYS, _stencilValue, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Only the stencil may change here. That is why the program left in use will do: clear gave
    // both the same output scale, and their colours go nowhere.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glBindBuffer(GL_ARRAY_BUFFER, _clipBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(SDL_Vertex)), corners.data(),
                 GL_STREAM_DRAW);
    pointAttributesAt(0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    countDrawCall();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Modes other than add are all drawn as alpha blending. Alpha has factors of its own there, so
// half-covered over opaque gives 0.5 + 1 * 0.5 = 1 and the output stays opaque.
void GlDevice::useBlendMode(SDL_BlendMode mode) {
    if (mode == _blendMode) {
        return;
    }
    _blendMode = mode;
    // The software renderer's rules: adding keeps the destination's alpha.
    if (mode == SDL_BLENDMODE_ADD) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Programs are compared by address, which works because both are members of the device.
void GlDevice::useProgram(const GlProgram& program) {
    if (&program != _program) {
        _program = &program;
        glUseProgram(program.program);
    }
}

// Returns RGBA rows, top row first, or an empty vector on failure. For a window, call it before
// present: the back buffer is undefined after a swap.
std::vector<unsigned char> GlDevice::readPixels() {
    const int width = getWidth();
    const int height = getHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * height);
    if (!_context->makeCurrent()) {
        return {};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Waits until the drawing issued so far is done, so the pixels are those of the finished
    // frame.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("render", "the frame's pixels cannot be read: %s", glError("glReadPixels", error).c_str());
        return {};
    }
    // GL's rows go up from the bottom.
    std::vector<unsigned char> rgba(bottomUp.size());
    // With 3 rows, output row 0 is taken from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[static_cast<size_t>(y) * rowBytes], &bottomUp[static_cast<size_t>(height - 1 - y) * rowBytes],
                    rowBytes);
    }
    return rgba;
}

void GlDevice::present() { _context->swapBuffers(); }

// Blocks until the GPU has carried out every command given, where glFlush only sends them on their
// way.
void GlDevice::finish() {
    if (_context->makeCurrent()) {
        glFinish();
    }
}

} // namespace engine
