#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/render/ClipRegion.h"

#include <deque>
#include <unordered_map>

namespace engine {

class Node;
class StencilArea;

// Works out, for one frame, where each node may draw: inside the stencil
// of every clipping node above it (outside, for inverted ones) and inside
// every panel that clips its children. A stencil clips to the union of its
// shapes as StencilArea gives it: a pixel is inside when its centre is
// covered, the same rule that answers the engine's point queries.
class ClipTracker {
public:
    // An output of that size, reached from the world through
    // `worldToOutput`, which scales and moves but does not turn.
    ClipTracker(int width, int height, const AffineTransform& worldToOutput);

    // The region `node` draws in; null when nothing clips it. Owned by the
    // tracker, valid while it lives.
    const ClipRegion* regionOf(const Node* node);

private:
    // The region a node's children draw in.
    const ClipRegion* regionInside(const Node* node);
    // The output pixels whose centres the area covers.
    ClipRegion pixelsOf(const StencilArea& area) const;

    int _width;
    int _height;
    AffineTransform _worldToOutput;
    AffineTransform _outputToWorld;
    std::deque<ClipRegion> _regions;
    std::unordered_map<const Node*, const ClipRegion*> _inside;
};

} // namespace engine
