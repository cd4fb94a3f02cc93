#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/render/ClipRegion.h"

#include <deque>
#include <unordered_map>

namespace engine {

class Node;

// Works out, for one frame, where each node may draw: inside the stencil
// of every clipping node above it (outside, for inverted ones) and inside
// every panel that clips its children. A stencil clips by its bounding
// box: the union of its shapes' and pictures' boxes on the output.
class ClipTracker {
public:
    // An output of that size, reached from the world through `worldToOutput`.
    ClipTracker(int width, int height, const AffineTransform& worldToOutput);

    // The region `node` draws in; null when nothing clips it. Owned by the
    // tracker, valid while it lives.
    const ClipRegion* regionOf(const Node* node);

private:
    // The region a node's children draw in.
    const ClipRegion* regionInside(const Node* node);
    SDL_Rect outputBox(const Rect& rect, const AffineTransform& toWorld) const;
    // The whole pixels an output rectangle covers most of.
    static SDL_Rect pixelBox(const Rect& outputRect);
    SDL_Rect stencilBox(Node* stencil, const AffineTransform& clipperToWorld) const;

    int _width;
    int _height;
    AffineTransform _worldToOutput;
    std::deque<ClipRegion> _regions;
    std::unordered_map<const Node*, const ClipRegion*> _inside;
};

} // namespace engine
