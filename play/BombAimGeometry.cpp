/*
 * Works out, from a Frame alone, the rectangles and points the bomb's aim is drawn and tapped by.
 * The window helpers give the left edge, bottom and middle of the reel window, and the column
 * holes, touch zones and markers build on them, so they shift together. No state is kept. The
 * aiming touch asks inPanelHole before columnAt, so where the two overlap the panel wins.
 */
#include "play/BombAimGeometry.h"

namespace slots_kelvo {

namespace BombAimGeometry {

namespace {

constexpr int kColumns = 5;
constexpr float kRows = 3;
constexpr float kHalfColumns = 2.5f;
constexpr float kHalfRows = 1.5f;
// The reel window's centre stands this far above the screen's.
constexpr float kWindowRaise = 24;
constexpr float kPhoneMargin = 15;
constexpr float kTabletMargin = 20;
constexpr float kPanelHoleWidth = 180;
constexpr float kPanelHoleHeight = 480;
constexpr float kPanelHoleBelowPanelTop = 130;

float windowMiddle(const Frame& frame) {
    return frame.screen.height / 2 + kWindowRaise;
}

float windowLeft(const Frame& frame) {
    return frame.screen.width / 2 - kHalfColumns * frame.cell.width;
}

float windowBottom(const Frame& frame) {
    return windowMiddle(frame) - kHalfRows * frame.cell.height;
}

} // namespace

float marginFor(bool tablet) {
    return tablet ? kTabletMargin : kPhoneMargin;
}

engine::Rect columnHole(const Frame& frame, int column) {
    // With a screen 1000 wide, cells 100 wide and margin 15, the window starts at 250, so column
    // 0's hole runs from 265 to 335.
    return engine::Rect(windowLeft(frame) + frame.margin + static_cast<float>(column) * frame.cell.width,
                        windowBottom(frame), frame.cell.width - 2 * frame.margin, kRows * frame.cell.height);
}

engine::Rect panelHole(const Frame& frame) {
    return engine::Rect(frame.screen.width - kPanelHoleWidth,
                        frame.panelTop - kPanelHoleBelowPanelTop - kPanelHoleHeight, kPanelHoleWidth,
                        kPanelHoleHeight);
}

bool inPanelHole(const Frame& frame, const engine::Vec2& touch) {
    const engine::Rect hole = panelHole(frame);
    // No right limit is tested, since the hole reaches the screen's right edge.
    return touch.x > hole.getMinX() && touch.y >= hole.getMinY() && touch.y <= hole.getMaxY();
}

int columnAt(const Frame& frame, const engine::Vec2& touch) {
    const float bottom = windowBottom(frame);
    if (touch.y < bottom || touch.y > bottom + kRows * frame.cell.height) {
        return NO_COLUMN;
    }
    const float left = windowLeft(frame) - frame.margin;
    for (int column = 0; column < kColumns; ++column) {
        const float from = left + static_cast<float>(column) * frame.cell.width;
        // Half-open, so neighbouring zones never share a point: in the same example, zones start
        // at 235 and x = 335 is column 1, not 0.
        if (touch.x >= from && touch.x < from + frame.cell.width) {
            return column;
        }
    }
    return NO_COLUMN;
}

engine::Vec2 markerPosition(const Frame& frame, int column) {
    return engine::Vec2(windowLeft(frame) + static_cast<float>(column) * frame.cell.width - frame.margin,
                        windowMiddle(frame));
}

engine::Vec2 explosionPosition(const Frame& frame, int column, int row) {
    // Column 2 is the middle one: its two cell widths cancel, leaving half the screen's width.
    return engine::Vec2(frame.screen.width / 2 - 2 * frame.cell.width + static_cast<float>(column) * frame.cell.width,
                        frame.screen.height / 2 + frame.cell.height - static_cast<float>(row) * frame.cell.height);
}

} // namespace BombAimGeometry

} // namespace slots_kelvo
