#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/RenderDevice.h"

#include <SDL_blendmode.h>
#include <SDL_render.h>

#include <cstdint>
#include <vector>

namespace engine {

class ClipRegion;
struct TextureRegion;

// Where one frame's shapes go: triangles given in a node's space with its
// node-to-world transform, mapped to output pixels and kept in one vertex
// list, in runs that share a texture, a blend mode and a clip region. The
// frame goes to the device on `flush`, or in parts as it is built where the
// device asks for that.
class Canvas {
public:
    // Draws on `device`, which must outlive the canvas. `fill` is where
    // shapes of one colour sample white, so they join the runs of the
    // pictures on that texture; null fills them without a texture.
    Canvas(RenderDevice& device, const TextureRegion* fill) : _device(device), _fill(fill) {}

    // A rectangle's corners in the order the quads take them.
    static void cornersOf(const Rect& rect, Vec2 corners[4]);
    // The texture coordinates of a whole picture on those corners.
    static const Vec2 WHOLE_TEXTURE[4];

    // Starts a frame whose world (design) points land on the output through `worldToOutput`.
    void begin(const AffineTransform& worldToOutput);
    // Hands the frame to the device; call before reading or presenting the output.
    void flush();
    const AffineTransform& getWorldToOutput() const { return _worldToOutput; }

    // Shapes that follow draw only inside `clip` (null: anywhere), which
    // must stay alive until the next flush.
    void setClip(const ClipRegion* clip);
    // How shapes that follow mix with what is drawn (alpha blend by default).
    void setBlendMode(SDL_BlendMode mode);

    // A quad of node-space corners in the order bottom-left, bottom-right,
    // top-right, top-left, with a coordinate on the picture (0..1, y down)
    // for each corner; a null picture fills it with the colour.
    void drawQuad(const TextureRegion* picture, const AffineTransform& toWorld, const Vec2 corners[4],
                  const Vec2 uvs[4], SDL_Color color);
    // The quad filled with one colour.
    void fillQuad(const AffineTransform& toWorld, const Vec2 corners[4], SDL_Color color);
    // A convex polygon, its corners in order, filled with one colour.
    void fillConvex(const AffineTransform& toWorld, const Vec2* points, int count, SDL_Color color);
    // Triangles as a fan around points[0] (convex outlines), each point with
    // its coordinate on the picture (a null picture fills with the colour).
    void drawFan(const TextureRegion* picture, const AffineTransform& toWorld, const Vec2* points, const Vec2* uvs,
                 int count, SDL_Color color);

private:
    // Makes the current run draw with `texture`, with room for `vertices` more.
    void use(const DeviceTexture* texture, int vertices);
    void addVertex(const Vec2& point, SDL_Color color, const TextureRegion* picture, const Vec2& uv);
    void addIndices(std::initializer_list<int> fromRunStart);
    // Hands what is built to the device once it is a part's worth; the
    // current run goes on in the next part.
    void handOverWhenFull();
    DrawRun& run() { return _runs.back(); }

    RenderDevice& _device;
    const TextureRegion* _fill;
    AffineTransform _worldToOutput;
    SDL_BlendMode _blendMode = SDL_BLENDMODE_BLEND;
    const ClipRegion* _clip = nullptr;
    size_t _verticesPerPart = 0;
    std::vector<SDL_Vertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<DrawRun> _runs;
};

} // namespace engine
