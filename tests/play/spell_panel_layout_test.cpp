/*
 * Compares the results of place() and countScale() with fixed tables, on plain numbers and without
 * building a scene. place() turns a set of picture sizes into eight positions, and countScale()
 * turns a spell count into a label scale. The case's name or count goes into the failure message,
 * so the failing table row can be told from the output.
 */
#include "play/SpellPanelLayout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::Size;
using engine::Vec2;
using slots_kelvo::SpellPanelLayout::Placement;
using slots_kelvo::SpellPanelLayout::Sizes;

struct LayoutCase {
    const char* name;
    Sizes sizes;
    Placement placed;
};

void expectAt(const Vec2& actual, const Vec2& expected, const char* name, const char* piece) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << name << ": " << piece;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << name << ": " << piece;
}

TEST(SpellPanelLayout, the_buttons_go_down_the_panels_column_a_button_and_a_sixth_of_a_badge_apart) {
    // In the first row x is 260 / 2 + 34 = 164, and the wild button lies 120 + 48 / 6 = 128 below
    // the bomb, 575 to 447. In the second the open button's y is 1000 - 160 / 2 = 920 and the
    // panel's top is 100 above that, 1020. Missing pictures count as size zero, which leaves only
    // the fixed offsets.
    const LayoutCase cases[] = {
        {"a phone screen",
         {1920, 870, Size(60, 200), Size(260, 700), Size(160, 60), Size(150, 120), Size(48, 48)},
         {Vec2(1980, 770), Vec2(1920, 870), Vec2(164, 645), Vec2(164, 575), Vec2(164, 447), Vec2(164, 319),
          Vec2(164, 0), Vec2(40, 600)}},
        {"a wider screen and larger pictures",
         {2048, 1000, Size(80, 160), Size(300, 800), Size(200, 80), Size(180, 150), Size(60, 60)},
         {Vec2(2128, 920), Vec2(2048, 1020), Vec2(184, 745), Vec2(184, 655), Vec2(184, 495), Vec2(184, 335),
          Vec2(184, 0), Vec2(40, 700)}},
        {"every picture missing",
         {1920, 870, Size(), Size(), Size(), Size(), Size()},
         {Vec2(1920, 870), Vec2(1920, 970), Vec2(34, -55), Vec2(34, -65), Vec2(34, -65), Vec2(34, -65), Vec2(34, 0),
          Vec2(40, -100)}},
    };
    for (const LayoutCase& c : cases) {
        const Placement placed = slots_kelvo::SpellPanelLayout::place(c.sizes);
        expectAt(placed.openButton, c.placed.openButton, c.name, "open button");
        expectAt(placed.panel, c.placed.panel, c.name, "panel");
        expectAt(placed.buyButton, c.placed.buyButton, c.name, "buy");
        expectAt(placed.bombButton, c.placed.bombButton, c.name, "bomb");
        expectAt(placed.wildButton, c.placed.wildButton, c.name, "wild");
        expectAt(placed.boost5Button, c.placed.boost5Button, c.name, "boost");
        expectAt(placed.infoButton, c.placed.infoButton, c.name, "info");
        expectAt(placed.closeButton, c.placed.closeButton, c.name, "close");
    }
}

struct ScaleCase {
    int count;
    float scale;
};

TEST(SpellPanelLayout, a_count_shrinks_with_its_digits_and_a_negative_one_counts_as_long) {
    // The rows sit on both sides of the steps at 10 and 100. INT_MIN is here because an int cannot
    // hold its negation, so the scale must not depend on flipping the sign.
    const ScaleCase cases[] = {{0, 1.0f},    {9, 1.0f},     {10, 0.8f},   {99, 0.8f},
                               {100, 0.5f},  {12345, 0.5f}, {-1, 0.5f},   {INT_MIN, 0.5f}};
    for (const ScaleCase& c : cases) {
        EXPECT_FLOAT_EQ(slots_kelvo::SpellPanelLayout::countScale(c.count), c.scale) << c.count;
    }
}

} // namespace
