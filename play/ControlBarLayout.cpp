/*
 * Works out where the bar pieces stand from widths alone, with no nodes and no shared state. The
 * toolbar is laid out from its right edge leftwards, each x following from the one before it, so a
 * change to one piece moves all those to its left. The title bar gap and the case offset are
 * separate rules that the toolbar does not use.
 */
#include "play/ControlBarLayout.h"

#include <cmath>

namespace slots_kelvo {

namespace ControlBarLayout {

namespace {

constexpr float kGapCount = 5;
constexpr float kTitleBarGapCount = 3;

struct CaseOffset {
    const char* tag;
    float phone;
    float tablet;
};

constexpr CaseOffset kCaseOffsets[] = {
    {"pirates", 45, 45}, {"farm", 42, 42},   {"sop", 40, 40},   {"ocean", 35, 50},
    {"vampire", 50, 15}, {"luxury", 20, 25}, {"vegas", 35, 35},
};
// Used for a machine that has no entry in the table above.
constexpr CaseOffset kOtherCase = {"", 20, 5};

} // namespace

ToolbarPlacement placeToolbar(float visibleWidth, float rightX, const ToolbarWidths& widths) {
    const float win = std::trunc(widths.win);
    const float totalBet = std::trunc(widths.totalBet);
    const float bet = std::trunc(widths.bet);
    const float lines = std::trunc(widths.lines);
    const float pieces = widths.spin + widths.maxBet + win + totalBet + bet + lines;

    ToolbarPlacement placed;
    // With a width of 960 and pieces of 900 the gap is 12 and the scale stays 1. Pieces of 940
    // would leave 4, so a toolbar 1000 wide gives scale 0.96 and a gap of (960 - 902.4) / 5 =
    // 11.52.
    placed.gap = (visibleWidth - pieces) / kGapCount;
    // Without a toolbar picture there is nothing to scale by.
    if (placed.gap <= MIN_TOOLBAR_GAP && widths.toolbar > 0) {
        placed.scale = visibleWidth / widths.toolbar;
        placed.gap = (visibleWidth - placed.scale * pieces) / kGapCount;
    }
    const float s = placed.scale;
    placed.spinX = rightX;
    // Each x is a right edge, so the width taken off is that of the piece to the right.
    placed.maxBetX = placed.spinX - s * widths.spin;
    placed.winX = placed.maxBetX - s * widths.maxBet - placed.gap;
    placed.totalBetX = placed.winX - s * win - placed.gap;
    placed.betX = placed.totalBetX - s * totalBet - placed.gap;
    placed.linesX = placed.betX - s * bet - placed.gap;
    return placed;
}

float titleBarGap(float visibleWidth, float experiencePanelRight, float payTableWidth, float settingsWidth) {
    return (visibleWidth - experiencePanelRight - payTableWidth - settingsWidth) / kTitleBarGapCount;
}

float caseOffset(const std::string& tag, bool tablet) {
    for (const CaseOffset& known : kCaseOffsets) {
        if (tag == known.tag) {
            return tablet ? known.tablet : known.phone;
        }
    }
    return tablet ? kOtherCase.tablet : kOtherCase.phone;
}

} // namespace ControlBarLayout

} // namespace slots_kelvo
