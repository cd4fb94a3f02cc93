#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle: its bottom-left corner and its size. A
// negative size is kept as given; the min/max getters sort it out.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& origin, const Size& size) : origin(origin), size(size) {}

    float getMinX() const;
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const;
    float getMinY() const;
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const;

    // Edges count as inside.
    bool containsPoint(const Vec2& point) const;
    // Touching edges count as intersecting.
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;
    bool equals(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator==(const Rect& other) const { return equals(other); }
    bool operator!=(const Rect& other) const { return !equals(other); }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

} // namespace engine
