#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <SDL_blendmode.h>
#include <SDL_render.h>

#include <vector>

namespace engine {

class ClipRegion;

// Where one frame's shapes go: triangles given in a node's space with its
// node-to-world transform, mapped to output pixels and handed to SDL in
// batches that share a texture, a blend mode and a clip region.
class Canvas {
public:
    explicit Canvas(SDL_Renderer* renderer) : _renderer(renderer) {}

    // A rectangle's corners in the order the quads take them.
    static void cornersOf(const Rect& rect, Vec2 corners[4]);
    // The texture coordinates of a whole picture on those corners.
    static const Vec2 WHOLE_TEXTURE[4];

    // Starts a frame whose world (design) points land on the output through `worldToOutput`.
    void begin(const AffineTransform& worldToOutput);
    // Sends what is batched; call before reading or presenting the output.
    void flush();
    const AffineTransform& getWorldToOutput() const { return _worldToOutput; }

    // Shapes that follow draw only inside `clip` (null: anywhere), which
    // must stay alive until the next flush.
    void setClip(const ClipRegion* clip);
    // How shapes that follow mix with what is drawn (alpha blend by default).
    void setBlendMode(SDL_BlendMode mode);

    // A quad of node-space corners in the order bottom-left, bottom-right,
    // top-right, top-left, with a texture coordinate (0..1, y down) for each
    // corner; a null texture fills it with the colour.
    void drawQuad(SDL_Texture* texture, const AffineTransform& toWorld, const Vec2 corners[4], const Vec2 uvs[4],
                  SDL_Color color);
    // The quad filled with one colour.
    void fillQuad(const AffineTransform& toWorld, const Vec2 corners[4], SDL_Color color);
    // A convex polygon, its corners in order, filled with one colour.
    void fillConvex(const AffineTransform& toWorld, const Vec2* points, int count, SDL_Color color);
    // Triangles as a fan around points[0] (convex outlines), each point with
    // its texture coordinate (none: a null texture fills with the colour).
    void drawFan(SDL_Texture* texture, const AffineTransform& toWorld, const Vec2* points, const Vec2* uvs, int count,
                 SDL_Color color);

private:
    void use(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    AffineTransform _worldToOutput;
    SDL_Texture* _texture = nullptr;
    SDL_BlendMode _blendMode = SDL_BLENDMODE_BLEND;
    const ClipRegion* _clip = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace engine
