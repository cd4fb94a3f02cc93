#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/nodes/DrawList.h"

namespace engine {

// What a custom-drawn node draws into during one frame: shapes in the
// node's space, and the transform from that space to the world's that the
// backend applies to them.
class DrawContext : public DrawList {
public:
    explicit DrawContext(const AffineTransform& nodeToWorld) : _nodeToWorld(nodeToWorld) {}

    const AffineTransform& getTransform() const { return _nodeToWorld; }

private:
    AffineTransform _nodeToWorld;
};

} // namespace engine
