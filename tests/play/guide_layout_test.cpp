/*
 * Checks where the play screen's guides put their pictures and which touches fall inside the hole
 * over the control. The placement functions take only sizes and positions and return a Placement,
 * so no scene is needed. A caption is given by its start and its move, and the place where it
 * comes to rest is the sum of the two.
 */
#include "play/GuideLayout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Size;
using engine::Vec2;
using slots_kelvo::GuideLayout::Pictures;
using slots_kelvo::GuideLayout::Placement;

const Size kScreen(1920, 1080);
const Size kCaption(500, 150);

// The call is wrapped in a function because the three guides take different arguments but return
// the same type.
struct PlacementCase {
    const char* name;
    std::function<Placement()> place;
    Placement expected;
};

TEST(GuideLayout, each_guide_puts_its_glow_hand_and_caption_where_its_control_is) {
    // For spin the caption goes from -150 up by 450 to 300. For the spell button it drops from
    // 1230 by 680 to 550, which is 30 above the hand at 520. For the bomb it drops to 914, the
    // glow's middle at 564 plus half of its 700.
    const PlacementCase cases[] = {
        {"spin: the caption rises to 300 above the screen's bottom",
         [] { return slots_kelvo::GuideLayout::spinGuide(kScreen, Pictures{Size(400, 260), kCaption}); },
         {Vec2(1, 0), Vec2(1920, 0), Vec2(1, 1), Vec2(1570, 160), Vec2(0.5f, 0.5f), Vec2(1100, -150), Vec2(0, 450)}},
        {"a spell button: the caption's bottom lands 30 above the hand",
         [] {
             return slots_kelvo::GuideLayout::spellButtonGuide(kScreen, 260, 500, Pictures{Size(260, 180), kCaption});
         },
         {Vec2(1, 0.5f), Vec2(1920, 500), Vec2(1, 1), Vec2(1690, 520), Vec2(1, 0), Vec2(1660, 1230), Vec2(0, -680)}},
        {"the bomb's aim: the caption's middle lands level with the glow's top",
         [] {
             return slots_kelvo::GuideLayout::bombAimGuide(kScreen, Size(253, 220), Pictures{Size(300, 700), kCaption});
         },
         {Vec2(0, 0.5f), Vec2(535.5f, 564), Vec2(0, 0.5f), Vec2(835.5f, 564), Vec2(0, 0.5f), Vec2(835.5f, 1230),
          Vec2(0, -316)}},
    };
    for (const PlacementCase& c : cases) {
        const Placement placed = c.place();
        // The piece number in a failure is the index in this list, from 0 for the glow's anchor to
        // 6 for the caption's move.
        const std::pair<Vec2, Vec2> pieces[] = {
            {placed.glowAnchor, c.expected.glowAnchor},       {placed.glowAt, c.expected.glowAt},
            {placed.handAnchor, c.expected.handAnchor},       {placed.handAt, c.expected.handAt},
            {placed.captionAnchor, c.expected.captionAnchor}, {placed.captionStart, c.expected.captionStart},
            {placed.captionMove, c.expected.captionMove},
        };
        for (size_t i = 0; i < std::size(pieces); ++i) {
            EXPECT_FLOAT_EQ(pieces[i].first.x, pieces[i].second.x) << c.name << ", piece " << i;
            EXPECT_FLOAT_EQ(pieces[i].first.y, pieces[i].second.y) << c.name << ", piece " << i;
        }
    }
    // A button anchored at its top centre, 575 up a panel 700 high whose top is at 870.
    EXPECT_FLOAT_EQ(slots_kelvo::GuideLayout::spellButtonCentreY(870, 700, 575, 120), 685);
}

struct HoleCase {
    const char* name;
    Vec2 touch;
    bool inside;
};

TEST(GuideLayout, the_hole_is_the_rectangle_of_the_glows_own_size_edges_included) {
    // A glow of 400 x 260 anchored at its lower-right corner at (1920, 0).
    const HoleCase cases[] = {
        {"the middle", Vec2(1720, 130), true},      {"the left edge", Vec2(1520, 130), true},
        {"left of it", Vec2(1519.9f, 130), false},  {"the top edge", Vec2(1720, 260), true},
        {"above it", Vec2(1720, 260.1f), false},    {"the lower-right corner", Vec2(1920, 0), true},
        {"below the screen", Vec2(1720, -0.1f), false},
    };
    for (const HoleCase& c : cases) {
        EXPECT_EQ(slots_kelvo::GuideLayout::inUnscaledRect(Vec2(1920, 0), Vec2(1, 0), Size(400, 260), c.touch),
                  c.inside)
            << c.name;
    }
}

} // namespace
