#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A screen-sized container: content size the window's design size, anchor
// the middle, ignored for position, so it covers the scene from the origin.
class Layer : public Node {
public:
    // An autoreleased layer, or nullptr.
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
