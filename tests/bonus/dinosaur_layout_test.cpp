/*
 * Pins the dinosaur bonus's placing functions to fixed numbers for one phone and one tablet
 * screen. Each check passes the screen and a matching tablet flag, because the functions take the
 * two separately.
 */
#include "bonus/jurassic/DinosaurLayout.h"

#include "LayoutScreens.h"

#include <gtest/gtest.h>

namespace {

namespace layout = slots_kelvo::dinosaur_layout;
using layout_screens::kPhone;
using layout_screens::kTablet;

TEST(DinosaurLayout, each_egg_stands_at_its_phone_or_tablet_offset_from_the_middle) {
    const struct {
        int egg;
        bool tablet;
        engine::Vec2 at;
    } cases[] = {
        {0, false, {465, 360}},  {0, true, {354, 488}},  {4, false, {1450, 404}}, {4, true, {1704, 648}},
        {6, false, {940, 260}},  {6, true, {1154, 398}}, {9, false, {760, 80}},   {9, true, {744, 128}},
        {11, false, {1420, 100}}, {11, true, {1544, 168}},
    };
    // The flag picks both the screen and the offset, so a case cannot mix a phone's offset with a
    // tablet's middle.
    for (const auto& c : cases) {
        EXPECT_EQ(layout::eggFoot(c.tablet ? kTablet : kPhone, c.egg, c.tablet), c.at) << c.egg << " " << c.tablet;
    }
}

TEST(DinosaurLayout, pictures_are_1_2_on_tablets_but_the_darkened_coin_creatures_stay_at_1) {
    const struct {
        bool tablet, dark, bomb;
        float scale;
    } cases[] = {
        {false, false, false, 1.0f}, {false, true, false, 1.0f}, {false, true, true, 1.0f},
        {true, false, false, 1.2f},  {true, false, true, 1.2f},  {true, true, true, 1.2f},
        {true, true, false, 1.0f},
    };
    EXPECT_FLOAT_EQ(layout::pictureScale(false), 1.0f);
    EXPECT_FLOAT_EQ(layout::pictureScale(true), 1.2f);
    // On a tablet 1.2 drops to 1 only for a creature that is dark and not a bomb; a dark bomb
    // keeps 1.2.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(layout::creatureScale(c.tablet, c.dark, c.bomb), c.scale)
            << "tablet " << c.tablet << " dark " << c.dark << " bomb " << c.bomb;
    }
}

TEST(DinosaurLayout, the_score_label_stands_farther_right_on_tablets_and_the_rest_keeps_its_place) {
    const layout::CounterPlaces phone = layout::counterPlaces(kPhone, false);
    EXPECT_EQ(phone.coin, engine::Vec2(100, 990));
    EXPECT_EQ(phone.score, engine::Vec2(180, 1010));
    EXPECT_EQ(phone.bomb, engine::Vec2(1680, 985));
    EXPECT_EQ(phone.bombLabel, engine::Vec2(1790, 1010));
    // Against the phone every height grows by 456 and the bomb's x by 128, while the coin stays at
    // x 100. The score label's gap from the coin widens from 80 to 140.
    const layout::CounterPlaces tablet = layout::counterPlaces(kTablet, true);
    EXPECT_EQ(tablet.coin, engine::Vec2(100, 1446));
    EXPECT_EQ(tablet.score, engine::Vec2(240, 1466));
    EXPECT_EQ(tablet.bomb, engine::Vec2(1808, 1441));
    EXPECT_EQ(tablet.bombLabel, engine::Vec2(1918, 1466));
}

} // namespace
