/*
 * Checks the arithmetic under the reels without building a scene: where a cell's centre lies in
 * the window, how a strip position wraps, and how a column's state answers each event. Each test
 * walks a table of inputs and expected results. Only the layout test touches shared state, through
 * PlayScreenState::useLayout, and it puts the phone layout back at the end.
 */
#include "play/ColumnState.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/StripPosition.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::ColumnEvent;
using slots_kelvo::STATE;
using slots_kelvo::ReelGeometry::cellCentre;

// firstX and topY are the centre of column 0 and row 0; rows go down from there, so rowStep is
// subtracted.
struct LayoutCase {
    bool tablet;
    engine::Size window;
    float firstX, columnStep, topY, rowStep;
};

TEST(ReelGeometry, cells_are_centred_on_whole_points_of_the_layout) {
    // On the phone, half of 253 is 126.5 and becomes 126, and row 0 lies at 3.5 x 220 = 770, above
    // the 660 high window.
    const LayoutCase cases[] = {
        {false, engine::Size(1265, 660), 126, 253, 770, 220},
        {true, engine::Size(1500, 900), 150, 300, 1050, 300},
    };
    for (const LayoutCase& c : cases) {
        slots_kelvo::PlayScreenState::useLayout(c.tablet);
        const engine::Size& cell = slots_kelvo::PlayScreenState::symbolSize;
        EXPECT_EQ(slots_kelvo::PlayScreenState::reelWindowSize, c.window) << c.tablet;
        for (int col = 0; col < 5; ++col) {
            for (int row = 0; row < 4; ++row) {
                const engine::Vec2 centre = cellCentre(c.window, cell, row, col);
                EXPECT_FLOAT_EQ(centre.x, c.firstX + col * c.columnStep) << c.tablet << " col " << col;
                EXPECT_FLOAT_EQ(centre.y, c.topY - row * c.rowStep) << c.tablet << " row " << row;
            }
        }
    }
    // The layout is static and would otherwise stay that of a tablet for later tests in the
    // process.
    slots_kelvo::PlayScreenState::useLayout(false);
}

TEST(ReelGeometry, the_phone_window_hides_row_0_and_shows_rows_1_to_3) {
    const engine::Size window(1265, 660);
    const engine::Size cell(253, 220);
    // A cell is visible when its whole height lies inside the window.
    auto inside = [&](int row) {
        const float y = cellCentre(window, cell, row, 0).y;
        return y - cell.height / 2 >= 0 && y + cell.height / 2 <= window.height;
    };
    // Row 0 spans 660 to 880. Row 1 spans 440 to 660 and row 3 spans 0 to 220, so both limits must
    // count as inside.
    EXPECT_FALSE(inside(0));
    EXPECT_TRUE(inside(1));
    EXPECT_TRUE(inside(2));
    EXPECT_TRUE(inside(3));
    EXPECT_EQ(cellCentre(window, cell, 3, 4), engine::Vec2(1138, 110));
}

TEST(StripPosition, positions_wrap_into_the_strip) {
    struct Case {
        int position, length, wrapped;
    };
    // C++ remainders keep the sign of the dividend: -41 % 40 is -1, which has to become 39. A
    // length of zero or less gives 0 instead of a division by zero.
    const Case cases[] = {{0, 40, 0}, {39, 40, 39}, {40, 40, 0}, {-1, 40, 39}, {-41, 40, 39},
                          {85, 40, 5}, {-5, 3, 1}, {7, 0, 0}, {-3, -2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(slots_kelvo::wrapStripPosition(c.position, c.length), c.wrapped)
            << c.position << " on " << c.length;
    }
}

TEST(ColumnState, each_event_moves_only_the_state_it_belongs_to) {
    using slots_kelvo::STOPPED;
    using slots_kelvo::SCROLLING;
    using slots_kelvo::STOP_REQUESTED;
    using slots_kelvo::STOPPING;
    struct Case {
        STATE from;
        ColumnEvent event;
        STATE to;
    };
    // All sixteen pairs of these states and events. Four change the state, forming the cycle from
    // STOPPED through SCROLLING, STOP_REQUESTED and STOPPING back to STOPPED; an event arriving at
    // another time is ignored.
    const Case cases[] = {
        {STOPPED, ColumnEvent::SPIN_STARTED, SCROLLING},
        {SCROLLING, ColumnEvent::SPIN_STARTED, SCROLLING},
        {STOP_REQUESTED, ColumnEvent::SPIN_STARTED, STOP_REQUESTED},
        {STOPPING, ColumnEvent::SPIN_STARTED, STOPPING},
        {STOPPED, ColumnEvent::STOP_ASKED, STOPPED},
        {SCROLLING, ColumnEvent::STOP_ASKED, STOP_REQUESTED},
        {STOP_REQUESTED, ColumnEvent::STOP_ASKED, STOP_REQUESTED},
        {STOPPING, ColumnEvent::STOP_ASKED, STOPPING},
        {STOPPED, ColumnEvent::STEP_ENDED, STOPPED},
        {SCROLLING, ColumnEvent::STEP_ENDED, SCROLLING},
        {STOP_REQUESTED, ColumnEvent::STEP_ENDED, STOPPING},
        {STOPPING, ColumnEvent::STEP_ENDED, STOPPING},
        {STOPPED, ColumnEvent::GLIDE_ENDED, STOPPED},
        {SCROLLING, ColumnEvent::GLIDE_ENDED, SCROLLING},
        {STOP_REQUESTED, ColumnEvent::GLIDE_ENDED, STOP_REQUESTED},
        {STOPPING, ColumnEvent::GLIDE_ENDED, STOPPED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slots_kelvo::nextColumnState(c.from, c.event), c.to)
            << "from " << c.from << " on event " << static_cast<int>(c.event);
    }
}

} // namespace
