/*
 * Supplies the factory and an empty draw, so a plain instance adds no shapes.
 */
#include "engine/nodes/CustomDrawNode.h"

#include "engine/base/CreateHelper.h"

namespace engine {

CustomDrawNode* CustomDrawNode::create() {
    auto* node = new CustomDrawNode();
    return autoreleasedOrNull(node, node->init());
}

void CustomDrawNode::draw(DrawContext&) {}

} // namespace engine
