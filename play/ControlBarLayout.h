#pragma once

#include <string>

namespace slots_kelvo {

// The control bar's placement rules as plain arithmetic on picture sizes,
// so that the rules can be checked without pictures.
namespace ControlBarLayout {

// Gaps this small or smaller make the whole toolbar scale to the width.
constexpr float MIN_TOOLBAR_GAP = 5.0f;

// Content widths of the toolbar picture and of the six pieces that stand on it.
struct ToolbarWidths {
    float toolbar = 0;
    float spin = 0;
    float maxBet = 0;
    float win = 0;
    float totalBet = 0;
    float bet = 0;
    float lines = 0;
};

// Where the pieces go: each is anchored at its lower-right corner, at y = 0,
// with these x and the common scale.
struct ToolbarPlacement {
    float scale = 1;
    float gap = 0;
    float spinX = 0;
    float maxBetX = 0;
    float winX = 0;
    float totalBetX = 0;
    float betX = 0;
    float linesX = 0;
};

// From right to left: spin at `rightX` (the toolbar's right edge), max bet
// touching it, then win, total bet, bet and lines with one equal gap before
// each and one left of the lines; the four panel widths count as whole
// numbers. When the gaps at scale 1 would be 5 or less, everything scales by
// `visibleWidth` / toolbar width and the gaps are taken again.
ToolbarPlacement placeToolbar(float visibleWidth, float rightX, const ToolbarWidths& widths);

// The title bar's outer gap: the width right of the experience panel, less
// the pay-table and settings buttons, in three equal parts.
float titleBarGap(float visibleWidth, float experiencePanelRight, float payTableWidth, float settingsWidth);

// How far below its usual place the reel case sits on the machine `tag`.
float caseOffset(const std::string& tag, bool tablet);

} // namespace ControlBarLayout

} // namespace slots_kelvo
