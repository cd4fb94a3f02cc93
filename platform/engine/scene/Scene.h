#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director shows. Its content size is the visible
// size, its anchor the middle (ignored for position, so it sits at the origin).
class Scene : public Node {
public:
    // An autoreleased scene, or nullptr.
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
