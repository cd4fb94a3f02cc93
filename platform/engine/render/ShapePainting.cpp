/*
 * Paints the polygons, segments and dots of a draw list as filled convex shapes on the canvas.
 * Each shape is tinted with the node's displayed colour and opacity, then built from bands for
 * straight lines and many-sided arcs for round parts. Points stay in the node's own space, and the
 * transform is handed to the canvas with each fill.
 */
#include "engine/render/NodePainter.h"

#include "engine/nodes/DrawList.h"
#include "engine/render/Canvas.h"
#include "engine/render/Tint.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// A band `halfWidth` each side of the line from `from` to `to`.
void fillBand(Canvas& canvas, const AffineTransform& toWorld, const Vec2& from, const Vec2& to, float halfWidth,
              SDL_Color color) {
    const Vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Two equal points give no direction, and the division below would be by zero.
    if (length <= 0 || halfWidth <= 0) {
        return;
    }
    // The line turned a quarter and scaled to the half width: from (0, 0) to (10, 0) with half
    // width 2 it is (0, 2), giving corners (0, -2), (10, -2), (10, 2) and (0, 2).
    const Vec2 across = Vec2(-along.y, along.x) * (halfWidth / length);
    const Vec2 corners[4] = {from - across, to - across, to + across, from + across};
    canvas.fillQuad(toWorld, corners, color);
}

// The arc of a disc from `startAngle` over `sweep` radians, closed through the centre
// (the whole disc for a full turn).
void fillArc(Canvas& canvas, const AffineTransform& toWorld, const Vec2& centre, float radius, float startAngle,
             float sweep, SDL_Color color) {
    if (radius <= 0) {
        return;
    }
    // Enough sides that the outline looks round at its drawn size.
    const int sides = std::clamp(static_cast<int>(radius * 2), 12, 64);
    // The sweep's share of the full circle's sides, rounded up: radius 10 gives 20 sides, so a
    // half disc takes 10 steps. Radius 3 is raised to 12 sides and takes 6.
    const int steps = std::max(2, static_cast<int>(std::ceil(static_cast<float>(sides) * sweep / (2 * kPi))));
    std::vector<Vec2> points{centre};
    for (int i = 0; i <= steps; ++i) {
        const float angle = startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    canvas.fillConvex(toWorld, points.data(), static_cast<int>(points.size()), color);
}
} // namespace

void NodePainter::paintShapes(const DrawList& shapes, const AffineTransform& toWorld, const Node& node) {
    const Color3B& nodeColor = node.getDisplayedColor();
    const uint8_t opacity = node.getDisplayedOpacity();
    for (const DrawPrimitive& shape : shapes.getPrimitives()) {
        const SDL_Color color = tint(shape.color, nodeColor, opacity);
        const std::vector<Vec2>& points = shape.points;
        switch (shape.kind) {
        case DrawPrimitive::Kind::POLYGON: {
            // A polygon with an invisible fill can still have a visible border.
            if (color.a > 0) {
                _canvas.fillConvex(toWorld, points.data(), static_cast<int>(points.size()), color);
            }
            const SDL_Color border = tint(shape.borderColor, nodeColor, opacity);
            if (shape.borderWidth > 0 && border.a > 0) {
                for (size_t i = 0; i < points.size(); ++i) {
                    // The border lies half inside and half outside the edge; the modulo joins the
                    // last point back to the first.
                    fillBand(_canvas, toWorld, points[i], points[(i + 1) % points.size()], shape.borderWidth / 2,
                             border);
                }
            }
            break;
        }
        case DrawPrimitive::Kind::SEGMENT: {
            // Half discs on the ends, so a translucent segment covers no pixel twice.
            const Vec2 along = points[1] - points[0];
            // For equal points this is 0: the band draws nothing and the two half discs make a
            // whole one.
            const float direction = std::atan2(along.y, along.x);
            fillBand(_canvas, toWorld, points[0], points[1], shape.radius, color);
            // For a segment pointing right, this cap runs from 90 to 270 degrees and bulges left;
            // the other runs from -90 to 90 and bulges right.
            fillArc(_canvas, toWorld, points[0], shape.radius, direction + kPi / 2, kPi, color);
            fillArc(_canvas, toWorld, points[1], shape.radius, direction - kPi / 2, kPi, color);
            break;
        }
        case DrawPrimitive::Kind::DOT:
            fillArc(_canvas, toWorld, points[0], shape.radius, 0, 2 * kPi, color);
            break;
        }
    }
}

} // namespace engine
