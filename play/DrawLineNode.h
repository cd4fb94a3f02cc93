#pragma once

#include "engine/nodes/CustomDrawNode.h"

#include <vector>

namespace slots_kelvo {

class ScoredLine;

// Draws the paying lines of the group being shown, in their colours, on the
// odd one-second ticks of a display. The lines belong to the result the
// line layer holds.
class DrawLineNode : public engine::CustomDrawNode {
public:
    // Autoreleased, with no group, group 0 and tick 0.
    static DrawLineNode* create();

    // Each line of the shown group as four segments through its five points.
    void draw(engine::DrawContext& context) override;

    int groupIndex = 0;
    // One-second steps of the current display; the first step makes it 1.
    int tick = 0;
    // With two or more lines: all lines, then each line alone; with one: that line.
    std::vector<std::vector<ScoredLine*>> groups;

protected:
    DrawLineNode() = default;
};

} // namespace slots_kelvo
