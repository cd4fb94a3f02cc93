/*
 * Keeps shapes between frames; draw copies them into the context, so the held list stays
 * unchanged.
 */
#include "engine/nodes/DrawNode.h"

#include "engine/base/CreateHelper.h"
#include "engine/nodes/DrawContext.h"

namespace engine {

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    return autoreleasedOrNull(node, node->init());
}

void DrawNode::draw(DrawContext& context) { context.append(*this); }

} // namespace engine
