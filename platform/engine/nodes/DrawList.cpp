/*
 * Turns each shape call into one DrawPrimitive and keeps them in call order until cleared. The
 * shape methods choose the kind, points, colours and widths; add makes the length checks they
 * share and does the storing, so a refused shape leaves the list as it was. Rectangles are stored
 * as four-cornered polygons rather than as a kind of their own.
 */
#include "engine/nodes/DrawList.h"

#include "engine/base/Log.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

const Color4F kTransparent(0, 0, 0, 0);

// Goes round the rectangle so that neighbours in the list share an edge: (0, 0) and (4, 2) give
// (0, 0), (4, 0), (4, 2), (0, 2).
std::vector<Vec2> corners(const Vec2& origin, const Vec2& destination) {
    return {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
}

// Zero passes; NaN, infinity and negative lengths do not.
bool isUsableLength(float length) { return std::isfinite(length) && length >= 0; }

} // namespace

void DrawList::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) {
        // Null points are reported as 0 corners, whatever the count says.
        log("draw", "a polygon needs at least 3 corners, not %d; not drawn", points ? count : 0);
        return;
    }
    add(DrawPrimitive::Kind::POLYGON, std::vector<Vec2>(points, points + count), fillColor, borderWidth,
        borderColor, 0);
}

void DrawList::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    add(DrawPrimitive::Kind::SEGMENT, {from, to}, color, 0, kTransparent, radius);
}

void DrawList::drawDot(const Vec2& position, float radius, const Color4F& color) {
    add(DrawPrimitive::Kind::DOT, {position}, color, 0, kTransparent, radius);
}

void DrawList::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The transparent fill leaves only the border, of width 1, to carry the colour.
    add(DrawPrimitive::Kind::POLYGON, corners(origin, destination), kTransparent, 1, color, 0);
}

void DrawList::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    add(DrawPrimitive::Kind::POLYGON, corners(origin, destination), color, 0, kTransparent, 0);
}

void DrawList::append(const DrawList& other) {
    _primitives.insert(_primitives.end(), other._primitives.begin(), other._primitives.end());
}

void DrawList::add(DrawPrimitive::Kind kind, std::vector<Vec2> points, const Color4F& color, float borderWidth,
                   const Color4F& borderColor, float radius) {
    if (!isUsableLength(borderWidth) || !isUsableLength(radius)) {
        log("draw", "a shape with border width %f and radius %f is not drawn", borderWidth, radius);
        return;
    }
    DrawPrimitive primitive;
    primitive.kind = kind;
    primitive.points = std::move(points);
    primitive.color = color;
    primitive.borderWidth = borderWidth;
    primitive.borderColor = borderColor;
    primitive.radius = radius;
    _primitives.push_back(std::move(primitive));
}

} // namespace engine
