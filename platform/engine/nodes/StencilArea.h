#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"

#include <memory>
#include <vector>

namespace engine {

class ClippingNode;
class Node;
class TexturePixels;

// The part of the world a stencil covers at one moment: the union of what
// the stencil node and its shown descendants draw, in world coordinates.
// Draw nodes give their shapes (polygons with their borders, segments,
// dots), sprites their picture's quad, colour layers their rectangle;
// other nodes give nothing.
//
// A shape counts when it is drawn at all (some alpha) and, with an alpha
// threshold below 1, only where its alpha exceeds the threshold: a draw
// node's shape by its colour, a sprite by each texel of its picture (a
// texture without pixels counts as opaque), each times the node's
// displayed opacity. With the threshold at 1 a sprite's whole quad counts.
//
// One rule answers both questions: `covers` for a point, which the touch
// handling of screens uses, and `spansAt` for a horizontal line, which the
// renderer turns into the pixels it clips to (a pixel is covered when its
// centre is). A point is covered when its x lies in one of the spans of
// its line.
class StencilArea {
public:
    // A run [from, to) of world x covered on one line.
    struct Span {
        float from;
        float to;
    };

    // The area of `clipper`'s stencil where the clipping node stands now;
    // empty without a stencil.
    static StencilArea of(const ClippingNode& clipper);
    // The rectangle `rect` of a node whose node-to-world transform is `toWorld`.
    static StencilArea ofRect(const Rect& rect, const AffineTransform& toWorld);

    bool covers(const Vec2& worldPoint) const;
    // Sorted, disjoint runs covered on the line y = worldY.
    std::vector<Span> spansAt(float worldY) const;
    // The world box holding every shape; empty area: size 0.
    const Rect& getBounds() const { return _bounds; }
    bool isEmpty() const { return _shapes.empty(); }

private:
    struct Shape {
        enum class Kind { POLYGON, DISC, PICTURE };
        Kind kind = Kind::POLYGON;
        // Corners in world space: a polygon's (even-odd), a picture's quad.
        std::vector<Vec2> corners;
        // A disc, in the space of its node.
        AffineTransform worldToNode;
        Vec2 centre;
        float radius = 0;
        // A picture tested texel by texel: world x to texel coordinates on
        // the line being walked comes from `worldToTexel`.
        AffineTransform worldToTexel;
        std::shared_ptr<const TexturePixels> pixels;
        float opacity = 1;
        float threshold = 1;
    };

    void add(Shape shape);
    void addPolygon(const std::vector<Vec2>& nodeCorners, const AffineTransform& toWorld);
    void addBand(const Vec2& from, const Vec2& to, float halfWidth, const AffineTransform& toWorld);
    void addDisc(const Vec2& centre, float radius, const AffineTransform& toWorld);
    void addNode(Node* node, const AffineTransform& toWorld, float threshold);
    void addDrawnShapes(Node* node, const AffineTransform& toWorld, float threshold);
    void addSprite(Node* node, const AffineTransform& toWorld, float threshold);
    static void polygonSpans(const Shape& shape, float y, std::vector<Span>& spans);
    static void discSpans(const Shape& shape, float y, std::vector<Span>& spans);
    static void pictureSpans(const Shape& shape, float y, std::vector<Span>& spans);

    std::vector<Shape> _shapes;
    Rect _bounds;
};

} // namespace engine
