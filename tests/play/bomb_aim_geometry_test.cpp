/*
 * Checks the arithmetic that places the bomb's aim on the screen: which column a tap fires on,
 * where the holes and markers stand, which touches pass to the spell panel and where the
 * explosions go. Each test feeds the same phone layout to functions that take it as an argument,
 * so no scene or engine start is needed. The expected numbers follow from that layout alone.
 */
#include "play/BombAimGeometry.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using slots_kelvo::BombAimGeometry::Frame;
using slots_kelvo::BombAimGeometry::NO_COLUMN;

// The phone layout on a 1920 x 1080 screen: cells of 253 x 220, margin 15,
// the panel's top at 870. The window spans x 327.5 to 1592.5 and y 234 to 894.
Frame phone() {
    // Five columns of 253 make 1265, centred on 1920 from x 327.5; three rows of 220 make the
    // window's height of 660.
    Frame frame;
    frame.screen = engine::Size(1920, 1080);
    frame.cell = engine::Size(253, 220);
    frame.margin = slots_kelvo::BombAimGeometry::marginFor(false);
    frame.panelTop = 870;
    return frame;
}

struct TapCase {
    const char* name;
    Vec2 at;
    int column;
};

TEST(BombAimGeometry, a_tap_fires_on_the_column_whose_zone_holds_it) {
    // A zone is one cell wide but starts a margin left of its column: column c covers 312.5 + 253c
    // up to, but not including, 565.5 + 253c. So x 572 belongs to column 1, although column 0's
    // cell reaches 580.5. The window's bottom and top edges both count as inside.
    const TapCase cases[] = {
        {"30 left of column 0's hole", Vec2(312.5f, 500), 0},
        {"31 left of column 0's hole", Vec2(311.5f, 500), NO_COLUMN},
        {"column 0's zone ends a margin left of its right edge", Vec2(565.4f, 500), 0},
        {"the gap right of column 0's hole is column 1's", Vec2(572, 500), 1},
        {"the middle of column 2", Vec2(960, 564), 2},
        {"the last point of column 4's zone", Vec2(1577.4f, 500), 4},
        {"right of column 4", Vec2(1580, 500), NO_COLUMN},
        {"the window's bottom edge", Vec2(960, 234), 2},
        {"just below the window", Vec2(960, 233.9f), NO_COLUMN},
        {"the window's top edge", Vec2(960, 894), 2},
        {"just above the window", Vec2(960, 894.1f), NO_COLUMN},
        {"the spin button", Vec2(1800, 80), NO_COLUMN},
    };
    for (const TapCase& c : cases) {
        EXPECT_EQ(slots_kelvo::BombAimGeometry::columnAt(phone(), c.at), c.column) << c.name;
    }
}

TEST(BombAimGeometry, the_holes_stand_a_margin_inside_each_column_and_the_tablet_margin_is_wider) {
    // The hole is the cell less a margin of 15 on both sides: 327.5 + 15 = 342.5, and 253 - 30 =
    // 223 wide.
    const engine::Rect first = slots_kelvo::BombAimGeometry::columnHole(phone(), 0);
    EXPECT_FLOAT_EQ(first.getMinX(), 342.5f);
    EXPECT_FLOAT_EQ(first.size.width, 223);
    EXPECT_FLOAT_EQ(first.getMinY(), 234);
    EXPECT_FLOAT_EQ(first.size.height, 660);
    EXPECT_FLOAT_EQ(slots_kelvo::BombAimGeometry::columnHole(phone(), 4).getMinX(), 1354.5f);
    EXPECT_FLOAT_EQ(slots_kelvo::BombAimGeometry::marginFor(true), 20);
    // The marker stands on the left edge of the column's tap zone, 312.5 + 253 = 565.5, at the
    // window's middle height.
    const Vec2 marker = slots_kelvo::BombAimGeometry::markerPosition(phone(), 1);
    EXPECT_FLOAT_EQ(marker.x, 565.5f);
    EXPECT_FLOAT_EQ(marker.y, 564);
}

struct PanelCase {
    const char* name;
    Vec2 at;
    bool through;
};

TEST(BombAimGeometry, the_panel_hole_lets_touches_through_to_the_spell_buttons) {
    // The hole spans x above 1740 and y 260 to 740.
    const PanelCase cases[] = {
        {"its middle", Vec2(1830, 500), true},     {"its top edge", Vec2(1800, 740), true},
        {"above it", Vec2(1800, 740.5f), false},   {"its bottom edge", Vec2(1800, 260), true},
        {"below it", Vec2(1800, 259.5f), false},   {"its left edge itself", Vec2(1740, 500), false},
        {"left of it, on the reels", Vec2(1500, 500), false},
    };
    for (const PanelCase& c : cases) {
        EXPECT_EQ(slots_kelvo::BombAimGeometry::inPanelHole(phone(), c.at), c.through) << c.name;
    }
    const engine::Rect hole = slots_kelvo::BombAimGeometry::panelHole(phone());
    EXPECT_EQ(hole.origin, Vec2(1740, 260));
}

TEST(BombAimGeometry, the_explosions_cover_the_three_rows_of_the_column) {
    // Row 0 is the top one. Its y is half a cell below the panel's top, 870 - 110 = 760, and each
    // further row is 220 lower; x is the middle of column 4, 327.5 + 4.5 x 253 = 1466.
    const Vec2 expected[] = {Vec2(1466, 760), Vec2(1466, 540), Vec2(1466, 320)};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(slots_kelvo::BombAimGeometry::explosionPosition(phone(), 4, row), expected[row]) << row;
    }
}

} // namespace
