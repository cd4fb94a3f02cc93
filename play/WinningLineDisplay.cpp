// The winning-line display: the lines of a spin, all together and then one
// by one, blinking every second with their cell frames and symbol animations.

#include "play/SymbolLineLayer.h"

#include "core/Retained.h"
#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/math/Color4F.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "play/DrawLineNode.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kStepKey = "draw_line_step";
constexpr float kStepSeconds = 1.0f;
// The reel layer goes on at this tick: 3.0 s into the display.
constexpr int kCircleTick = 4;
// Every fourth tick the display moves to its next group.
constexpr int kTicksPerGroup = 4;
constexpr int kWindowRows = 3;
// The inline wilds' armatures carry tags 105 to 109.
constexpr int kFirstInlineWildTag = 105;
constexpr int kLastInlineWildTag = 109;
constexpr float kFrameBorder = 2.0f;

// The insets of a cell frame: the ring inside a single cell, or around a
// whole column reaching above its top cell.
struct FrameInsets {
    float inner;
    float outer;
    float overTop;
};
// For a cell of 100 x 100 the inner shape spans 8 to 92 both ways and the outer 0 to 100, a ring 8
// wide.
constexpr FrameInsets kCellFrame{8, 0, 0};
// For a column of the same cells, 300 high, the inner shape spans 0 to 100 by 0 to 308 and the
// outer -10 to 110 by -10 to 318, a ring 10 wide.
constexpr FrameInsets kColumnFrame{0, 10, 18};

bool validRow(int row) {
    return row >= 0 && row < kWindowRows;
}

// Adds 1 to the row to step over the column's entering cell; gives null while the reels hold too
// few sprites.
SymbolSprite* cellAt(int col, int rowInWindow) {
    const size_t index = static_cast<size_t>(ReelGeometry::cellIndex(col, rowInWindow + 1));
    return index < PlayScreenState::reelSprites.size() ? PlayScreenState::reelSprites.at(index) : nullptr;
}

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2; a channel the line lacks counts as 0.
engine::Color4F colourOf(const ScoredLine& line) {
    const auto channel = [&line](size_t index) {
        return index < line.color.size() ? static_cast<float>(line.color[index]) / 255.0f : 0.0f;
    };
    return engine::Color4F(channel(0), channel(1), channel(2), 1.0f);
}

engine::DrawNode* polygon(const std::vector<engine::Vec2>& corners, const engine::Color4F& colour) {
    engine::DrawNode* node = engine::DrawNode::create();
    if (node) {
        node->drawPolygon(corners, colour, kFrameBorder, colour);
    }
    return node;
}

} // namespace

// Builds the groups, starts the one-second timer and runs the first step at once. The groups point
// to the result's lines, so the result has to be kept as long as they are filled.
void SymbolLineLayer::drawLine(SpinResult* result) {
    if (!result || !drawLineNode) {
        return;
    }
    // A display not stopped before ends here.
    unschedule(kStepKey);
    keepResult(result);
    drawLineNode->groupIndex = 0;
    drawLineNode->tick = 0;
    drawLineNode->groups.clear();
    std::vector<ScoredLine*> all;
    for (ScoredLine* line : result->scoredLines) {
        if (!line) {
            continue;
        }
        all.push_back(line);
        drawLineNode->groups.push_back({line});
        // The line's points are moved onto the cells' present positions; a column without a valid
        // row or cell keeps its old point.
        for (size_t col = 0; col < line->points.size() && col < line->pattern.size(); ++col) {
            const int row = line->pattern[col];
            SymbolSprite* cell = validRow(row) ? cellAt(static_cast<int>(col), row) : nullptr;
            if (cell) {
                line->points[col] = ScoredLine::Point{cell->getPositionX(), cell->getPositionY()};
            }
        }
    }
    // With several lines the group of all comes first: three lines make four groups, and group 2
    // is then the second line.
    if (all.size() >= 2) {
        drawLineNode->groups.insert(drawLineNode->groups.begin(), all);
    }
    schedule([this](float elapsed) { drawLineStep(elapsed); }, kStepSeconds, kStepKey);
    // At -1 the first of several lines differs from it and sounds at once, while a single line
    // counts up from it to its third showing.
    lastWildSoundLine = -1;
    drawLineStep(0);
}

// A tick is either a showing (odd) or a blank (even), and every fourth moves on. With several
// groups, group 0 is up at ticks 1 and 3, group 1 at 5 and 7, and so on until the index wraps.
void SymbolLineLayer::drawLineStep(float) {
    if (!currentResult || !drawLineNode || drawLineNode->groups.empty()) {
        return;
    }
    // What the reel layer does with the notification may stop the display.
    std::shared_ptr<SpinResult> shown = retained(currentResult);
    DrawLineNode& node = *drawLineNode;
    node.tick += 1;
    if (node.tick == kCircleTick) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_FINISH_ONE_CIRCLE_DRAW_LINE", shown.get());
        // A listener may have stopped the display or started another. Holding the old result keeps
        // its address from being reused, so comparing pointers is enough to tell.
        if (currentResult != shown.get() || node.groups.empty()) {
            return;
        }
    }
    if (node.tick % kTicksPerGroup == 0) {
        node.groupIndex += 1;
        stopSymbolAnimations();
        if (node.groupIndex > static_cast<int>(node.groups.size()) - 1) {
            node.groupIndex = 0;
        }
    }
    // The frames are cleared on every tick and rebuilt only on odd ones, which makes them blink.
    frameNode->removeAllChildren();
    stencilNode->removeAllChildren();
    if (node.tick % 2 == 0) {
        return;
    }
    clipNode->setVisible(true);
    const std::vector<ScoredLine*>& lines = shown->scoredLines;
    const bool multi = node.groups.size() > 1;
    // The group of all lines gets no cell frames and no sound.
    if (multi && node.groupIndex == 0) {
        return;
    }
    const int lineIndex = multi ? node.groupIndex - 1 : node.groupIndex;
    if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= lines.size() || !lines[static_cast<size_t>(lineIndex)]) {
        return;
    }
    const ScoredLine& line = *lines[static_cast<size_t>(lineIndex)];
    if (multi) {
        // A line is shown twice in its turn and sounds only the first time.
        if (lastWildSoundLine != lineIndex) {
            playWildEffectIfNeed(&line);
            lastWildSoundLine = lineIndex;
        }
    } else {
        // A single line sounds from its third showing on, every other showing.
        if (lastWildSoundLine % 2 == 1) {
            playWildEffectIfNeed(&line);
        }
        lastWildSoundLine += 1;
    }
    // A reversed line counts from the last column: a count of 3 frames COLUMNS - 1, - 2 and - 3.
    for (int m = 0; m < line.count && m < ReelGeometry::COLUMNS; ++m) {
        frameCell(line, line.reversed ? ReelGeometry::COLUMNS - 1 - m : m);
    }
}

void SymbolLineLayer::frameCell(const ScoredLine& line, int col) {
    if (static_cast<size_t>(col) >= line.pattern.size() || !validRow(line.pattern[static_cast<size_t>(col)])) {
        return;
    }
    const std::vector<int>& wildReels = currentResult->wildInLineReels;
    const bool whole = (col == 0 && PlayScreenState::wildSpellArmed) ||
                       std::find(wildReels.begin(), wildReels.end(), col) != wildReels.end();
    // A whole column is framed from its bottom cell, because the shapes grow upwards from the
    // anchor's lower left corner.
    SymbolSprite* anchor = cellAt(col, whole ? kWindowRows - 1 : line.pattern[static_cast<size_t>(col)]);
    if (!anchor) {
        return;
    }
    if (!whole) {
        anchor->runSymbolAction(-1, nullptr);
    }
    const float w = anchor->getContentSize().width * anchor->getScaleX();
    const float h = anchor->getContentSize().height * anchor->getScaleY();
    const float height = whole ? kWindowRows * h : h;
    const FrameInsets& inset = whole ? kColumnFrame : kCellFrame;
    const float t = inset.inner;
    const float u = inset.outer;
    const float v = inset.overTop;
    const engine::Color4F colour = colourOf(line);
    const engine::Vec2 corner(anchor->getPositionX() - w / 2, anchor->getPositionY() - h / 2);

    engine::DrawNode* inner = polygon({engine::Vec2(t, t), engine::Vec2(w - t, t),
                                       engine::Vec2(w - t, height - t + v - u), engine::Vec2(t, height - t + v - u)},
                                      colour);
    engine::DrawNode* outer = polygon({engine::Vec2(-u, -u), engine::Vec2(w + u, -u), engine::Vec2(w + u, height + v),
                                       engine::Vec2(-u, height + v)},
                                      colour);
    if (!inner || !outer) {
        return;
    }
    inner->setPosition(corner);
    stencilNode->addChild(inner);
    outer->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    outer->setPosition(corner);
    frameNode->addChild(outer);
}

// One sound per line, the highest wild kind first: a line with both wild3 and wild2 plays only
// wild3.mp3.
void SymbolLineLayer::playWildEffectIfNeed(const ScoredLine* line) {
    const char* sound = line->wild3Count > 0   ? "wild3.mp3"
                        : line->wild2Count > 0 ? "wild2.mp3"
                        : line->wildCount > 0  ? "wild.mp3"
                                               : nullptr;
    if (sound) {
        engine::SimpleAudioEngine::getInstance()->playEffect(sound, false, 1.0f, 0.0f, 1.0f);
    }
}

// The groups are emptied before the result is let go, as they point to its lines.
void SymbolLineLayer::stopDrawLine() {
    unschedule(kStepKey);
    if (drawLineNode) {
        drawLineNode->groups.clear();
    }
    for (int tag = kFirstInlineWildTag; tag <= kLastInlineWildTag; ++tag) {
        if (engine::Node* armature = getChildByTag(tag)) {
            removeChild(armature);
        }
    }
    // -1 means no inline wild sound; it is set back so that a second stop does not reach for a
    // sound already stopped.
    if (inlineWildSoundId != -1) {
        engine::SimpleAudioEngine::getInstance()->stopEffect(static_cast<unsigned int>(inlineWildSoundId));
        inlineWildSoundId = -1;
    }
    keepResult(nullptr);
    stopSymbolAnimations();
    if (clipNode) {
        clipNode->setVisible(false);
    }
}

// Goes over all cells, so no record is needed of which ones a line had animated.
void SymbolLineLayer::stopSymbolAnimations() {
    for (SymbolSprite* cell : PlayScreenState::reelSprites) {
        cell->stopSymbolAction();
    }
}

} // namespace slots_kelvo
