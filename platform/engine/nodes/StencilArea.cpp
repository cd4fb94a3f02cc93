/*
 * Collects what a stencil draws as a list of shapes and answers queries one horizontal world line
 * at a time. Building walks the stencil's nodes, turns each kind into polygons, discs or pictures,
 * and passes them through add, which also grows the bounds. A query asks each shape for its runs
 * on the line, then sorts and merges them; the point test reuses that result. Alpha is settled
 * while building, except for pictures tested by texel, whose threshold is applied during the
 * query.
 */
#include "engine/nodes/StencilArea.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/CustomDrawNode.h"
#include "engine/nodes/DrawContext.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpritePicture.h"
#include "engine/scene/LayerColor.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

using Span = StencilArea::Span;

// Whether something drawn with `alpha` (0 to 1) writes the stencil.
bool counts(float alpha, float threshold) { return alpha > 0 && (threshold >= 1 || alpha > threshold); }

float opacityOf(const Node& node) { return static_cast<float>(node.getDisplayedOpacity()) / 255.0f; }

std::vector<Vec2> cornersOf(const Rect& rect) {
    return {{rect.getMinX(), rect.getMinY()},
            {rect.getMaxX(), rect.getMinY()},
            {rect.getMaxX(), rect.getMaxY()},
            {rect.getMinX(), rect.getMaxY()}};
}

// Needs at least one point, since the first one seeds the limits.
Rect boundsOf(const std::vector<Vec2>& points) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The map from a sprite's node space to its picture's texel coordinates
// (pixels, y down), from the texture coordinates at three corners.
AffineTransform nodeToTexel(const SpritePicture& picture, const TexturePixels& pixels) {
    // Must keep the corner order in which SpritePicture fills its arrays.
    enum { BOTTOM_LEFT, BOTTOM_RIGHT, TOP_RIGHT, TOP_LEFT };
    const Rect& quad = picture.quad;
    const Vec2 origin = picture.uvs[BOTTOM_LEFT];
    // Change of texture coordinate per unit of node space. The divisions rely on addSprite having
    // checked that both sides of the quad are positive.
    const Vec2 alongX = (picture.uvs[BOTTOM_RIGHT] - origin) * (1 / quad.size.width);
    const Vec2 alongY = (picture.uvs[TOP_LEFT] - origin) * (1 / quad.size.height);
    // The translation is chosen so that the quad's origin lands exactly on the bottom-left
    // corner's coordinate.
    const AffineTransform toUv(alongX.x, alongX.y, alongY.x, alongY.y,
                               origin.x - alongX.x * quad.origin.x - alongY.x * quad.origin.y,
                               origin.y - alongX.y * quad.origin.x - alongY.y * quad.origin.y);
    // The right-hand transform applies first: node space to 0..1, then to texels. A 50-unit-wide
    // quad showing all of a 100-pixel-wide texture advances 2 texels per unit.
    return AffineTransform::scaling(static_cast<float>(pixels.getWidth()), static_cast<float>(pixels.getHeight())) *
           toUv;
}

// Appends the run to `spans`, joining it to the last one when they touch.
void extend(std::vector<Span>& spans, float from, float to) {
    // Only the last run is examined, so callers must add runs in ascending order of `from`. [1, 3)
    // followed by [3, 5) becomes [1, 5); the max keeps a run lying inside the last one from
    // shortening it.
    if (!spans.empty() && spans.back().to >= from) {
        spans.back().to = std::max(spans.back().to, to);
    } else {
        spans.push_back({from, to});
    }
}

} // namespace

// The result is a snapshot: positions, opacities and the threshold are taken now, so moving or
// fading a node later needs a new area.
StencilArea StencilArea::of(const ClippingNode& clipper) {
    StencilArea area;
    Node* stencil = clipper.getStencil();
    if (!stencil) {
        return area;
    }
    const float threshold = clipper.getAlphaThreshold();
    // The stencil is drawn in the clipping node's space.
    stencil->visit([&](Node* node, const AffineTransform& toWorld) { area.addNode(node, toWorld, threshold); },
                   clipper.getNodeToWorldTransform());
    return area;
}

StencilArea StencilArea::ofRect(const Rect& rect, const AffineTransform& toWorld) {
    StencilArea area;
    area.addPolygon(cornersOf(rect), toWorld);
    return area;
}

// A disc's box is built in node space and then mapped to the world, so under rotation it may be
// larger than the disc. That is enough for bounds, which only rule lines out early.
void StencilArea::add(Shape shape) {
    Rect bounds;
    if (shape.kind == Shape::Kind::DISC) {
        const Rect box(shape.centre.x - shape.radius, shape.centre.y - shape.radius, 2 * shape.radius,
                       2 * shape.radius);
        bounds = shape.worldToNode.invert().apply(box);
    } else {
        bounds = boundsOf(shape.corners);
    }
    // The first shape replaces the default rectangle, which stands for no shape and must not be
    // joined in.
    _bounds = _shapes.empty() ? bounds : _bounds.unionWithRect(bounds);
    _shapes.push_back(std::move(shape));
}

void StencilArea::addPolygon(const std::vector<Vec2>& nodeCorners, const AffineTransform& toWorld) {
    if (nodeCorners.size() < 3) {
        return;
    }
    Shape shape;
    for (const Vec2& corner : nodeCorners) {
        shape.corners.push_back(toWorld.apply(corner));
    }
    add(std::move(shape));
}

// Builds a rectangle around the line in node space, so the node's scale also affects its
// thickness. From (0, 0) to (10, 0) with half width 2, `across` is (0, 2) and the corners are (0,
// -2), (10, -2), (10, 2), (0, 2). A zero length is dropped before it can divide.
void StencilArea::addBand(const Vec2& from, const Vec2& to, float halfWidth, const AffineTransform& toWorld) {
    const Vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length <= 0 || halfWidth <= 0) {
        return;
    }
    const Vec2 across = Vec2(-along.y, along.x) * (halfWidth / length);
    addPolygon({from - across, to - across, to + across, from + across}, toWorld);
}

// The disc stays in node space because an uneven scale or a skew makes it an ellipse in the world.
// Queries carry the world line back into node space, hence the need for an inverse.
void StencilArea::addDisc(const Vec2& centre, float radius, const AffineTransform& toWorld) {
    if (radius <= 0 || !toWorld.isInvertible()) {
        return;
    }
    Shape shape;
    shape.kind = Shape::Kind::DISC;
    shape.worldToNode = toWorld.invert();
    shape.centre = centre;
    shape.radius = radius;
    add(std::move(shape));
}

// The first matching class decides, so a node that is both a draw node and a sprite contributes
// only its drawn shapes.
void StencilArea::addNode(Node* node, const AffineTransform& toWorld, float threshold) {
    if (dynamic_cast<CustomDrawNode*>(node)) {
        addDrawnShapes(node, toWorld, threshold);
    } else if (dynamic_cast<Sprite*>(node)) {
        addSprite(node, toWorld, threshold);
    } else if (dynamic_cast<LayerColor*>(node) && counts(opacityOf(*node), threshold)) {
        addPolygon(cornersOf(Rect(Vec2::ZERO, node->getContentSize())), toWorld);
    }
}

// Runs the node's own draw into a fresh context just to read back the primitives. Their points are
// in node space; the add methods apply `toWorld`. A colour alpha of 0.8 at opacity 0.5 gives 0.4,
// which does not pass a threshold of 0.5.
void StencilArea::addDrawnShapes(Node* node, const AffineTransform& toWorld, float threshold) {
    DrawContext context(toWorld);
    static_cast<CustomDrawNode*>(node)->draw(context);
    const float opacity = opacityOf(*node);
    for (const DrawPrimitive& shape : context.getPrimitives()) {
        const std::vector<Vec2>& points = shape.points;
        const bool drawn = counts(shape.color.a * opacity, threshold);
        switch (shape.kind) {
        case DrawPrimitive::Kind::POLYGON:
            if (drawn) {
                addPolygon(points, toWorld);
            }
            // The border is judged by its own colour, so it can count around a fill that does not.
            // The modulo closes the outline from the last point to the first, and half the width
            // lies on each side of an edge.
            if (shape.borderWidth > 0 && counts(shape.borderColor.a * opacity, threshold)) {
                for (size_t i = 0; i < points.size(); ++i) {
                    addBand(points[i], points[(i + 1) % points.size()], shape.borderWidth / 2, toWorld);
                }
            }
            break;
        case DrawPrimitive::Kind::SEGMENT:
            // A band plus a disc at each end makes a segment with round caps. When both points
            // coincide the band vanishes and the discs still give a dot.
            if (drawn) {
                addBand(points[0], points[1], shape.radius, toWorld);
                addDisc(points[0], shape.radius, toWorld);
                addDisc(points[1], shape.radius, toWorld);
            }
            break;
        case DrawPrimitive::Kind::DOT:
            if (drawn) {
                addDisc(points[0], shape.radius, toWorld);
            }
            break;
        }
    }
}

void StencilArea::addSprite(Node* node, const AffineTransform& toWorld, float threshold) {
    const auto& sprite = *static_cast<Sprite*>(node);
    const float opacity = opacityOf(sprite);
    const Texture2D* texture = sprite.getTexture();
    // Without a texture there is no picture quad, so the content rectangle stands in; a content
    // size of 0 yields no runs.
    if (!texture) {
        if (counts(opacity, threshold)) {
            addPolygon(cornersOf(Rect(Vec2::ZERO, sprite.getContentSize())), toWorld);
        }
        return;
    }
    const SpritePicture picture = SpritePicture::of(sprite);
    const std::shared_ptr<TexturePixels>& pixels = texture->getPixels();
    // Sampling texels needs pixel data, a quad with area and an invertible transform. If one is
    // lacking, or the threshold is 1, the whole quad is accepted or rejected by opacity alone.
    const bool byTexel = threshold < 1 && pixels && pixels->getWidth() > 0 && pixels->getHeight() > 0 &&
                         picture.quad.size.width > 0 && picture.quad.size.height > 0 && toWorld.isInvertible();
    if (!byTexel) {
        if (counts(opacity, threshold)) {
            addPolygon(std::vector<Vec2>(picture.corners, picture.corners + 4), toWorld);
        }
        return;
    }
    Shape shape;
    shape.kind = Shape::Kind::PICTURE;
    for (const Vec2& corner : picture.corners) {
        shape.corners.push_back(toWorld.apply(corner));
    }
    // World to node, then node to texel, so a query can step along a world line directly in
    // picture pixels.
    shape.worldToTexel = nodeToTexel(picture, *pixels) * toWorld.invert();
    // Sharing ownership keeps the pixels alive for the area even if the texture goes away.
    shape.pixels = pixels;
    shape.opacity = opacity;
    shape.threshold = threshold;
    add(std::move(shape));
}

// Runs are half-open: with a run [0, 5), x = 0 is covered and x = 5 is not, so neighbouring areas
// do not both claim a shared edge.
bool StencilArea::covers(const Vec2& worldPoint) const {
    for (const Span& span : spansAt(worldPoint.y)) {
        if (worldPoint.x >= span.from && worldPoint.x < span.to) {
            return true;
        }
    }
    return false;
}

std::vector<Span> StencilArea::spansAt(float worldY) const {
    std::vector<Span> spans;
    if (_shapes.empty() || worldY < _bounds.getMinY() || worldY > _bounds.getMaxY()) {
        return spans;
    }
    for (const Shape& shape : _shapes) {
        switch (shape.kind) {
        case Shape::Kind::POLYGON:
            polygonSpans(shape, worldY, spans);
            break;
        case Shape::Kind::DISC:
            discSpans(shape, worldY, spans);
            break;
        case Shape::Kind::PICTURE:
            pictureSpans(shape, worldY, spans);
            break;
        }
    }
    // The union of every shape's runs.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    // Sorting by start is what lets `extend` look only at the last run: [0, 4), [2, 6), [8, 9)
    // merge into [0, 6), [8, 9).
    std::vector<Span> merged;
    for (const Span& span : spans) {
        extend(merged, span.from, span.to);
    }
    return merged;
}

void StencilArea::polygonSpans(const Shape& shape, float y, std::vector<Span>& spans) {
    // Even-odd: the line is inside between the first and second crossing, the third and fourth...
    std::vector<float> crossings;
    const std::vector<Vec2>& p = shape.corners;
    // `j` trails `i` by one and starts at the last corner, which includes the closing edge.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The same strict comparison at both ends skips horizontal edges, so the division is never
        // by zero, and keeps the number of crossings even when the line meets a corner. A square
        // from y = 0 to 10 is therefore crossed at y = 0 but not at y = 10.
        if ((p[i].y > y) != (p[j].y > y)) {
            crossings.push_back(p[i].x + (y - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y));
        }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        if (crossings[k + 1] > crossings[k]) {
            spans.push_back({crossings[k], crossings[k + 1]});
        }
    }
}

void StencilArea::discSpans(const Shape& shape, float y, std::vector<Span>& spans) {
    // The line's point at world x is u + v * x in the disc's node space.
    const AffineTransform& m = shape.worldToNode;
    const Vec2 u(m.c * y + m.tx - shape.centre.x, m.d * y + m.ty - shape.centre.y);
    const Vec2 v(m.a, m.b);
    // Solves |u + v * x| = radius as a*x^2 + 2*b*x + c = 0; `b` is half the usual coefficient, so
    // the roots are (-b ± root) / a. With an identity transform, centre (5, 0), radius 5 and y =
    // 3: a = 1, b = -5, c = 9, root = 4, giving the run [1, 9).
    const float a = v.x * v.x + v.y * v.y;
    const float b = u.x * v.x + u.y * v.y;
    const float c = u.x * u.x + u.y * u.y - shape.radius * shape.radius;
    const float discriminant = b * b - a * c;
    // A line that misses the disc or merely touches it covers no width.
    if (a <= 0 || discriminant <= 0) {
        return;
    }
    const float root = std::sqrt(discriminant);
    spans.push_back({(-b - root) / a, (-b + root) / a});
}

void StencilArea::pictureSpans(const Shape& shape, float y, std::vector<Span>& spans) {
    std::vector<Span> quad;
    polygonSpans(shape, y, quad);
    if (quad.empty()) {
        return;
    }
    // The quad is an affine image of a rectangle and so convex: a line crosses it in one run at
    // most.
    const float from = quad.front().from;
    const float to = quad.front().to;
    // Texel coordinates along the line: t0 + dt * x.
    const AffineTransform& m = shape.worldToTexel;
    const Vec2 t0(m.c * y + m.tx, m.d * y + m.ty);
    const Vec2 dt(m.a, m.b);
    // Where the line passes from one texel to the next.
    std::vector<float> breaks{from, to};
    for (const auto& [start, step] : {std::pair{t0.x, dt.x}, std::pair{t0.y, dt.y}}) {
        // The line runs along this texel axis without crossing its boundaries, and dividing by the
        // step would fail.
        if (step == 0) {
            continue;
        }
        const float first = start + step * from;
        const float last = start + step * to;
        // Min and max are needed because the step is negative when the picture is mirrored or
        // turned. With start 0, step 2 and x from 0 to 2, boundaries 0 to 4 fall at x = 0, 0.5, 1,
        // 1.5 and 2; the two ends are already in the list.
        const long lowest = static_cast<long>(std::ceil(std::min(first, last)));
        const long highest = static_cast<long>(std::floor(std::max(first, last)));
        for (long k = lowest; k <= highest; ++k) {
            const float x = (static_cast<float>(k) - start) / step;
            if (x > from && x < to) {
                breaks.push_back(x);
            }
        }
    }
    // Column and row boundaries were gathered separately; once sorted, each neighbouring pair
    // encloses a stretch within a single texel.
    std::sort(breaks.begin(), breaks.end());
    const TexturePixels& pixels = *shape.pixels;
    const int width = pixels.getWidth();
    const int height = pixels.getHeight();
    const std::vector<unsigned char>& rgba = pixels.getData();
    std::vector<Span> passed;
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
        // Equal breaks arise where the line passes through a texel's corner.
        if (breaks[i + 1] <= breaks[i]) {
            continue;
        }
        // Sampling halfway keeps clear of the boundaries, where rounding could pick the
        // neighbouring texel. The clamps catch rounding at the picture's outer edge.
        const float middle = (breaks[i] + breaks[i + 1]) / 2;
        const int column = std::clamp(static_cast<int>(std::floor(t0.x + dt.x * middle)), 0, width - 1);
        const int row = std::clamp(static_cast<int>(std::floor(t0.y + dt.y * middle)), 0, height - 1);
        // Four bytes per texel, rows one after another, alpha last: in a picture 4 wide, column 1
        // of row 2 has its alpha at (2 * 4 + 1) * 4 + 3 = 39.
        const float alpha = rgba[(static_cast<size_t>(row) * width + column) * 4 + 3] / 255.0f * shape.opacity;
        if (alpha > shape.threshold) {
            extend(passed, breaks[i], breaks[i + 1]);
        }
    }
    // Runs are joined in a list of their own first, because `spans` may already end with another
    // shape's run, out of order with these.
    spans.insert(spans.end(), passed.begin(), passed.end());
}

} // namespace engine
