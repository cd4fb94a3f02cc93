#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Sprite;

// Where a sprite's picture lies: its quad in the node's space and the
// texture coordinate (0..1, y down) at each corner, with rotated frames and
// flips applied. The quad maps onto the texture affinely, so any point of
// the quad has a texture coordinate (a progress timer shows part of it).
struct SpritePicture {
    Rect quad;
    // Corners in the order bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4];
    Vec2 uvs[4];

    // Needs the sprite's texture; a sprite without one gives zero coordinates.
    static SpritePicture of(const Sprite& sprite);
    // The texture coordinate under a node-space point.
    Vec2 uvAt(const Vec2& point) const;
};

} // namespace engine
