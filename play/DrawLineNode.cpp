/*
 * Draws one group of scored lines as thick coloured segments, and blinks them by drawing nothing
 * on even ticks.
 */
#include "play/DrawLineNode.h"

#include "core/ScoredLine.h"
#include "engine/base/CreateHelper.h"
#include "engine/nodes/DrawContext.h"

namespace slots_kelvo {

namespace {

// Lines are 8 points wide.
constexpr float kLineRadius = 4.0f;

// A missing component counts as 0, and only the low eight bits are used: 255 gives 1.0, 51 gives
// 0.2.
float channel(const std::vector<int>& colour, size_t index) {
    return index < colour.size() ? static_cast<float>(colour[index] & 0xff) / 255.0f : 0.0f;
}

} // namespace

DrawLineNode* DrawLineNode::create() {
    auto* node = new DrawLineNode();
    return engine::autoreleasedOrNull(node, node->init());
}

void DrawLineNode::draw(engine::DrawContext& context) {
    // The sign is checked before the cast, since a negative index would become a huge size_t.
    if (groups.empty() || tick % 2 == 0 || groupIndex < 0 || static_cast<size_t>(groupIndex) >= groups.size()) {
        return;
    }
    for (const ScoredLine* line : groups[static_cast<size_t>(groupIndex)]) {
        const engine::Color4F colour(channel(line->color, 0), channel(line->color, 1), channel(line->color, 2), 1.0f);
        // Written as `point + 1 < size` because `size - 1` would wrap round for a line without
        // points.
        for (size_t point = 0; point + 1 < line->points.size(); ++point) {
            const ScoredLine::Point& from = line->points[point];
            const ScoredLine::Point& to = line->points[point + 1];
            context.drawSegment(engine::Vec2(from.x, from.y), engine::Vec2(to.x, to.y), kLineRadius, colour);
        }
    }
}

} // namespace slots_kelvo
