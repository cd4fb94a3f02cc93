/*
 * Checks where the pirate bonus puts its twelve barrels, the water under them, and the coin, score
 * and hearts. Barrels are numbered in three rows of four from the top. Sideways they follow the
 * screen, while the tablet flag raises each row by its own amount.
 */
#include "bonus/pirates/PirateLayout.h"

#include "LayoutScreens.h"

#include <gtest/gtest.h>

namespace {

namespace layout = slots_kelvo::pirate_layout;
using slots_kelvo::VisibleArea;
using layout_screens::kPhone;
using layout_screens::kTablet;

TEST(PirateLayout, barrels_and_their_water_stand_at_their_places_raised_by_row_on_tablets) {
    // From phone to tablet, barrel 5 goes from 860 to 924 with the wider screen and from 530 to
    // 730 with its row's rise of 200. The water keeps its row's offset from the barrel on both,
    // such as 8 right and 48 down in the top row.
    const struct {
        int barrel;
        bool tablet;
        engine::Vec2 barrel_at;
        engine::Vec2 water_at;
    } cases[] = {
        {0, false, {360, 730}, {368, 682}},   {0, true, {424, 1030}, {432, 982}},
        {3, true, {1744, 1000}, {1752, 952}}, {5, false, {860, 530}, {865, 459}},
        {5, true, {924, 730}, {929, 659}},    {8, true, {374, 370}, {374, 310}},
        {11, false, {1610, 250}, {1610, 190}}, {11, true, {1674, 350}, {1674, 290}},
    };
    for (const auto& c : cases) {
        const VisibleArea& area = c.tablet ? kTablet : kPhone;
        EXPECT_EQ(layout::barrelPlace(area, c.barrel, c.tablet), c.barrel_at) << "barrel " << c.barrel << " " << c.tablet;
        EXPECT_EQ(layout::waterPlace(area, c.barrel, c.tablet), c.water_at) << "water " << c.barrel << " " << c.tablet;
    }
}

TEST(PirateLayout, on_the_same_screen_a_tablet_only_raises_each_row_by_300_200_100) {
    const float rise[3] = {300, 200, 100};
    for (int barrel = 0; barrel < 12; ++barrel) {
        // Dividing by 4 gives the row. With the same screen on both sides, the difference can come
        // from the flag alone, and x must not change.
        const engine::Vec2 raised(0, rise[barrel / 4]);
        EXPECT_EQ(layout::barrelPlace(kPhone, barrel, true), layout::barrelPlace(kPhone, barrel, false) + raised)
            << barrel;
        EXPECT_EQ(layout::waterPlace(kPhone, barrel, true), layout::waterPlace(kPhone, barrel, false) + raised)
            << barrel;
    }
}

TEST(PirateLayout, the_counters_and_hearts_take_their_tablet_places) {
    // Each group moves as a whole: on both screens the score is 170 right of the coin and 25 above
    // it, and the hearts are 125 apart.
    const struct {
        bool tablet;
        const VisibleArea& area;
        engine::Vec2 coin, score, left_heart, right_heart;
    } cases[] = {
        {false, kPhone, {1600, 1005}, {1770, 1030}, {100, 1005}, {225, 1005}},
        {true, kTablet, {1688, 1411}, {1858, 1436}, {150, 1411}, {275, 1411}},
    };
    for (const auto& c : cases) {
        const layout::CounterPlaces places = layout::counterPlaces(c.area, c.tablet);
        EXPECT_EQ(places.coin, c.coin) << c.tablet;
        EXPECT_EQ(places.score, c.score) << c.tablet;
        EXPECT_EQ(places.leftHeart, c.left_heart) << c.tablet;
        EXPECT_EQ(places.rightHeart, c.right_heart) << c.tablet;
    }
}

} // namespace
