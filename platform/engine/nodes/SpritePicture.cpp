/*
 * Turns a sprite's state into geometry that can be drawn or sampled: a quad in node space with a
 * texture coordinate at each corner. The coordinates are first laid out for the upright or rotated
 * rect, then swapped for flips, and uvAt interpolates between the finished corners.
 */
#include "engine/nodes/SpritePicture.h"

#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture2D.h"

#include <utility>

namespace engine {

namespace {
enum Corner { BOTTOM_LEFT, BOTTOM_RIGHT, TOP_RIGHT, TOP_LEFT };
} // namespace

SpritePicture SpritePicture::of(const Sprite& sprite) {
    SpritePicture picture;
    const Rect quad = sprite.getQuadRect();
    picture.quad = quad;
    picture.corners[BOTTOM_LEFT] = {quad.getMinX(), quad.getMinY()};
    picture.corners[BOTTOM_RIGHT] = {quad.getMaxX(), quad.getMinY()};
    picture.corners[TOP_RIGHT] = {quad.getMaxX(), quad.getMaxY()};
    picture.corners[TOP_LEFT] = {quad.getMinX(), quad.getMaxY()};

    const Texture2D* texture = sprite.getTexture();
    // Returning here avoids dividing by a zero texture size; the quad and corners are already
    // filled in, so the position remains usable.
    if (!texture || texture->getContentSize().width <= 0 || texture->getContentSize().height <= 0) {
        return picture;
    }
    const Size& size = texture->getContentSize();
    const Rect& rect = sprite.getTextureRect();
    const bool rotated = sprite.isTextureRectRotated();
    // A rotated picture covers height x width of the texture.
    const float u0 = rect.origin.x / size.width;
    const float v0 = rect.origin.y / size.height;
    // For a rotated 30 x 40 rect at (10, 20) in a 100 x 100 texture, u runs from 0.1 to (10 + 40)
    // / 100 = 0.5 and v from 0.2 to (20 + 30) / 100 = 0.5.
    const float u1 = (rect.origin.x + (rotated ? rect.size.height : rect.size.width)) / size.width;
    const float v1 = (rect.origin.y + (rotated ? rect.size.width : rect.size.height)) / size.height;
    Vec2* uvs = picture.uvs;
    if (rotated) {
        // Stored a quarter turn clockwise: the picture's top-left corner went to the stored top-right.
        uvs[TOP_LEFT] = {u1, v0};
        uvs[TOP_RIGHT] = {u1, v1};
        uvs[BOTTOM_RIGHT] = {u0, v1};
        uvs[BOTTOM_LEFT] = {u0, v0};
    } else {
        uvs[TOP_LEFT] = {u0, v0};
        uvs[TOP_RIGHT] = {u1, v0};
        uvs[BOTTOM_RIGHT] = {u1, v1};
        uvs[BOTTOM_LEFT] = {u0, v1};
    }
    // Flips exchange coordinates between corners and leave the corners in place. Coming after the
    // rotation step, they mirror the picture as seen, not as stored.
    if (sprite.isFlippedX()) {
        std::swap(uvs[BOTTOM_LEFT], uvs[BOTTOM_RIGHT]);
        std::swap(uvs[TOP_LEFT], uvs[TOP_RIGHT]);
    }
    if (sprite.isFlippedY()) {
        std::swap(uvs[BOTTOM_LEFT], uvs[TOP_LEFT]);
        std::swap(uvs[BOTTOM_RIGHT], uvs[TOP_RIGHT]);
    }
    return picture;
}

// Three corners are enough because the mapping is affine. With a 100 x 50 quad at the origin
// showing a whole unflipped texture, point (25, 25) gives fx 0.25 and fy 0.5, hence (0.25, 0.5).
// Points outside the quad extrapolate, and an empty side contributes 0.
Vec2 SpritePicture::uvAt(const Vec2& point) const {
    const float fx = quad.size.width > 0 ? (point.x - quad.origin.x) / quad.size.width : 0;
    const float fy = quad.size.height > 0 ? (point.y - quad.origin.y) / quad.size.height : 0;
    const Vec2& origin = uvs[BOTTOM_LEFT];
    return origin + (uvs[BOTTOM_RIGHT] - origin) * fx + (uvs[TOP_LEFT] - origin) * fy;
}

} // namespace engine
