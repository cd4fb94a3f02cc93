/*
 * Checks the scale and the grid that place the fish and bubbles. The places form three rows of
 * five around bubble 7, and a step between neighbours is the scaled fish plus a fixed gap, 50
 * across and 40 up or down.
 */
#include "bonus/ocean/OceanLayout.h"

#include "LayoutScreens.h"

#include <gtest/gtest.h>

namespace {

namespace layout = slots_kelvo::ocean_layout;
using layout_screens::kPhone;
using layout_screens::kTablet;

TEST(OceanLayout, fish_and_bubbles_are_1_3_times_larger_on_tablets) {
    EXPECT_FLOAT_EQ(layout::fieldScale(false), 1.0f);
    EXPECT_FLOAT_EQ(layout::fieldScale(true), 1.3f);
}

TEST(OceanLayout, each_place_moves_out_from_the_middle_by_the_scaled_fish_and_the_gaps) {
    // On a tablet this fish counts as 130 x 104, so bubble 14 stands at x = 1024 + 2 x (130 + 50)
    // = 1384 and y = 818 - (104 + 40) = 674.
    const engine::Size fish(100, 80);
    const struct {
        int bubble;
        bool tablet;
        engine::Vec2 at;
    } cases[] = {
        // Top left: two fish and two gaps left, one fish and one gap up, 50 above the middle.
        {0, false, {660, 710}},
        {0, true, {664, 962}},
        {7, false, {960, 590}},
        {7, true, {1024, 818}},
        {9, false, {1260, 590}},
        {14, false, {1260, 470}},
        {14, true, {1384, 674}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 at = layout::bubblePlace(c.tablet ? kTablet : kPhone, c.bubble, fish, c.tablet);
        EXPECT_NEAR(at.x, c.at.x, 0.01) << "bubble " << c.bubble << " tablet " << c.tablet;
        EXPECT_NEAR(at.y, c.at.y, 0.01) << "bubble " << c.bubble << " tablet " << c.tablet;
    }
}

TEST(OceanLayout, a_larger_fish_stands_farther_from_the_middle) {
    // Bubble 0 is two columns out and one row up, so 50 more width moves it 100 and 40 more height
    // moves it 40.
    const engine::Vec2 small = layout::bubblePlace(kPhone, 0, {100, 80}, false);
    const engine::Vec2 large = layout::bubblePlace(kPhone, 0, {150, 120}, false);
    EXPECT_FLOAT_EQ(small.x - large.x, 100);
    EXPECT_FLOAT_EQ(large.y - small.y, 40);
}

} // namespace
