/*
 * Edge, overlap and union tests for rectangles, all going through the min/max getters so that
 * negative sizes work too.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {

float Rect::getMinX() const {
    // With x = 10 and width = -4 the edges are 10 and 6, so the minimum is 6.
    return std::min(origin.x, origin.x + size.width);
}

float Rect::getMaxX() const {
    return std::max(origin.x, origin.x + size.width);
}

float Rect::getMinY() const {
    return std::min(origin.y, origin.y + size.height);
}

float Rect::getMaxY() const {
    return std::max(origin.y, origin.y + size.height);
}

bool Rect::containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    // Two rectangles miss each other exactly when one lies wholly beyond the other on some axis.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

// An empty rectangle still counts as a point: Rect::ZERO united with (5, 5, 1, 1) gives (0, 0, 6,
// 6).
Rect Rect::unionWithRect(const Rect& other) const {
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    return {minX, minY, std::max(getMaxX(), other.getMaxX()) - minX, std::max(getMaxY(), other.getMaxY()) - minY};
}

} // namespace engine
