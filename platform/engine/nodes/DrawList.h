#pragma once

#include "engine/nodes/DrawPrimitive.h"

#include <vector>

namespace engine {

// Shapes collected in order for the drawing backend. Shapes that cannot be
// drawn (fewer than three corners, a negative radius or width) are refused
// with a log line.
class DrawList {
public:
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor) {
        drawPolygon(points.data(), static_cast<int>(points.size()), fillColor, borderWidth, borderColor);
    }
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // The outline of the rectangle between two opposite corners, one point wide.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The rectangle between two opposite corners, filled, without border.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear() { _primitives.clear(); }
    // Adds the other list's shapes after these.
    void append(const DrawList& other);

    const std::vector<DrawPrimitive>& getPrimitives() const { return _primitives; }

private:
    void add(DrawPrimitive::Kind kind, std::vector<Vec2> points, const Color4F& color, float borderWidth,
             const Color4F& borderColor, float radius);

    std::vector<DrawPrimitive> _primitives;
};

} // namespace engine
