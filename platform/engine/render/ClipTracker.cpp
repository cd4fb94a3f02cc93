/*
 * Finds a node's clip region by walking up its parents and narrowing the region at each one that
 * clips. Results are remembered per node, so siblings share the work and the pointer, and nodes
 * that do not clip pass their parent's pointer on. Shapes become pixel runs by cutting them along
 * the centre line of each output row. Remembered regions are not worked out again, so a tracker
 * fits one state of the node tree.
 */
#include "engine/render/ClipTracker.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/StencilArea.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The first pixel whose centre lies at or right of output x.
int firstPixelFrom(float x) { return static_cast<int>(std::ceil(x - 0.5f)); }
} // namespace

ClipTracker::ClipTracker(int width, int height, const AffineTransform& worldToOutput)
    : _width(width), _height(height), _worldToOutput(worldToOutput), _outputToWorld(worldToOutput.invert()) {}

// A node's own clipping does not apply to itself, only to what is below it.
const ClipRegion* ClipTracker::regionOf(const Node* node) {
    return node->getParent() ? regionInside(node->getParent()) : nullptr;
}

const ClipRegion* ClipTracker::regionInside(const Node* node) {
    // Null is a remembered answer too (nothing clips), so the lookup tests for the entry and not
    // for the pointer.
    auto found = _inside.find(node);
    if (found != _inside.end()) {
        return found->second;
    }
    const ClipRegion* outer = regionOf(node);
    const ClipRegion* region = outer;
    auto* clipper = dynamic_cast<const ClippingNode*>(node);
    auto* panel = dynamic_cast<const Layout*>(node);
    if ((clipper && clipper->getStencil()) || (panel && panel->isClippingEnabled())) {
        // With no outer clip the whole output stands in, so an inverted stencil has something to
        // be cut out of.
        const ClipRegion whole = outer ? *outer : ClipRegion::whole(_width, _height);
        if (clipper) {
            const ClipRegion stencil = pixelsOf(StencilArea::of(*clipper));
            // A deque keeps its elements in place when it grows at the end, so pointers already
            // handed out stay valid.
            _regions.push_back(clipper->isInverted() ? whole.without(stencil) : whole.intersected(stencil));
        } else {
            const StencilArea inside =
                StencilArea::ofRect(Rect(Vec2::ZERO, node->getContentSize()), node->getNodeToWorldTransform());
            _regions.push_back(whole.intersected(pixelsOf(inside)));
        }
        region = &_regions.back();
    }
    _inside.emplace(node, region);
    return region;
}

ClipRegion ClipTracker::pixelsOf(const StencilArea& area) const {
    ClipRegion::Rows rows(static_cast<size_t>(std::max(0, _height)));
    if (area.isEmpty()) {
        return ClipRegion::ofRows(std::move(rows));
    }
    // The output is the world scaled and moved, without a turn: each pixel
    // row is one world line, and world x maps to output x alone.
    const Rect bounds = _worldToOutput.apply(area.getBounds());
    // One spare row on either side allows for rounding in the bounds; a row the area does not
    // reach gets no spans and stays empty.
    const int top = std::max(0, firstPixelFrom(bounds.getMinY()) - 1);
    const int bottom = std::min(_height, firstPixelFrom(bounds.getMaxY()) + 1);
    for (int y = top; y < bottom; ++y) {
        const float worldY = _outputToWorld.apply(Vec2(0, static_cast<float>(y) + 0.5f)).y;
        for (const StencilArea::Span& span : area.spansAt(worldY)) {
            const float from = _worldToOutput.a * span.from + _worldToOutput.tx;
            const float to = _worldToOutput.a * span.to + _worldToOutput.tx;
            // A negative scale swaps the ends, hence min and max. A span from 2.3 to 5.6 gives
            // first 2 and end 6, the pixels with centres 2.5 to 5.5; a span going on from 5.6
            // starts at 6, so no pixel is in both.
            const int first = std::max(0, firstPixelFrom(std::min(from, to)));
            const int end = std::min(_width, firstPixelFrom(std::max(from, to)));
            if (end > first) {
                rows[static_cast<size_t>(y)].push_back({first, end});
            }
        }
    }
    return ClipRegion::ofRows(std::move(rows));
}

} // namespace engine
