#pragma once

#include "engine/scene/Node.h"

namespace engine {

class DrawContext;

// A node that draws itself: each frame the backend calls `draw` with a fresh
// context and draws the shapes it collected, at the node's place in the
// draw order. Subclasses (the game's line nodes) override `draw`.
class CustomDrawNode : public Node {
public:
    // Autoreleased, or nullptr.
    static CustomDrawNode* create();

    // Draws nothing by default. It must not change the scene tree.
    virtual void draw(DrawContext& context);

protected:
    CustomDrawNode() = default;
};

} // namespace engine
