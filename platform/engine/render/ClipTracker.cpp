#include "engine/render/ClipTracker.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/CustomDrawNode.h"
#include "engine/nodes/DrawContext.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bounds grown by `rect`, from an empty start.
void grow(Rect& bounds, bool& any, const Rect& rect) {
    bounds = any ? bounds.unionWithRect(rect) : rect;
    any = true;
}

// The node-space box of what a custom-drawn node draws this frame.
bool shapeBounds(CustomDrawNode& node, const AffineTransform& toWorld, Rect& bounds) {
    DrawContext context(toWorld);
    node.draw(context);
    bool any = false;
    for (const DrawPrimitive& shape : context.getPrimitives()) {
        const float reach = shape.kind == DrawPrimitive::Kind::POLYGON ? shape.borderWidth / 2 : shape.radius;
        for (const Vec2& point : shape.points) {
            grow(bounds, any, Rect(point.x - reach, point.y - reach, 2 * reach, 2 * reach));
        }
    }
    return any;
}
} // namespace

ClipTracker::ClipTracker(int width, int height, const AffineTransform& worldToOutput)
    : _width(width), _height(height), _worldToOutput(worldToOutput) {}

const ClipRegion* ClipTracker::regionOf(const Node* node) {
    return node->getParent() ? regionInside(node->getParent()) : nullptr;
}

const ClipRegion* ClipTracker::regionInside(const Node* node) {
    auto found = _inside.find(node);
    if (found != _inside.end()) {
        return found->second;
    }
    const ClipRegion* outer = regionOf(node);
    const ClipRegion* region = outer;
    auto* clipper = dynamic_cast<const ClippingNode*>(node);
    auto* panel = dynamic_cast<const Layout*>(node);
    if ((clipper && clipper->getStencil()) || (panel && panel->isClippingEnabled())) {
        const ClipRegion whole = outer ? *outer : ClipRegion::whole(_width, _height);
        const AffineTransform toWorld = node->getNodeToWorldTransform();
        if (clipper) {
            const SDL_Rect box = stencilBox(clipper->getStencil(), toWorld);
            _regions.push_back(clipper->isInverted() ? whole.without(box) : whole.intersected(box));
        } else {
            _regions.push_back(whole.intersected(outputBox(Rect(Vec2::ZERO, node->getContentSize()), toWorld)));
        }
        region = &_regions.back();
    }
    _inside.emplace(node, region);
    return region;
}

SDL_Rect ClipTracker::outputBox(const Rect& rect, const AffineTransform& toWorld) const {
    return pixelBox((_worldToOutput * toWorld).apply(rect));
}

SDL_Rect ClipTracker::pixelBox(const Rect& outputRect) {
    const int x0 = static_cast<int>(std::lround(outputRect.getMinX()));
    const int y0 = static_cast<int>(std::lround(outputRect.getMinY()));
    const int x1 = static_cast<int>(std::lround(outputRect.getMaxX()));
    const int y1 = static_cast<int>(std::lround(outputRect.getMaxY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect ClipTracker::stencilBox(Node* stencil, const AffineTransform& clipperToWorld) const {
    bool any = false;
    Rect bounds;
    // The stencil and its children, drawn in the clipping node's space.
    stencil->visit(
        [&](Node* node, const AffineTransform& toWorld) {
            Rect local;
            if (auto* custom = dynamic_cast<CustomDrawNode*>(node)) {
                if (!shapeBounds(*custom, toWorld, local)) {
                    return;
                }
            } else if (node->getContentSize().width > 0 && node->getContentSize().height > 0) {
                local = Rect(Vec2::ZERO, node->getContentSize());
            } else {
                return;
            }
            grow(bounds, any, (_worldToOutput * toWorld).apply(local));
        },
        clipperToWorld);
    return any ? pixelBox(bounds) : SDL_Rect{0, 0, 0, 0};
}

} // namespace engine
