#pragma once

#include "engine/nodes/CustomDrawNode.h"
#include "engine/nodes/DrawList.h"

namespace engine {

// A node holding shapes drawn in its space (polygons, segments, dots,
// rectangles) until cleared. Its content size is not derived from them.
class DrawNode : public CustomDrawNode, public DrawList {
public:
    // Autoreleased, or nullptr.
    static DrawNode* create();

    // Hands the held shapes to the frame's context.
    void draw(DrawContext& context) override;

protected:
    DrawNode() = default;
};

} // namespace engine
