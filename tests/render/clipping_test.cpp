#include "RenderFixture.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/render/ClipRegion.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"

namespace {

using engine::Color4B;
using engine::Vec2;

class ClippingTest : public RenderFixture {};

// A green layer over the whole output, clipped by a square stencil drawn
// at (20, 20)-(60, 60) in a clipping node placed at (50, 20): it shows
// over x 70..110, y 40..80 (y up), or everywhere else when inverted.
TEST_F(ClippingTest, a_stencil_shows_its_children_only_inside_or_when_inverted_only_outside) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawSolidRect({20, 20}, {60, 60}, engine::Color4F::WHITE);
        engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
        clipper->setInverted(inverted);
        clipper->setPosition(50, 20);
        clipper->addChild(engine::LayerColor::create(Color4B::GREEN, 200, 120), 0);
        scene->addChild(clipper);
        const Screenshot shot = takeScreenshot(1, 160, 120);
        const Color4B inside = inverted ? Color4B::BLACK : Color4B::GREEN;
        const Color4B outside = inverted ? Color4B::GREEN : Color4B::BLACK;
        // The layer starts at the clipping node's origin (50, 20).
        const struct {
            float x, y;
            Color4B expected;
        } probes[] = {{72, 42, inside}, {108, 78, inside}, {90, 60, inside}, {67, 60, outside},
                      {113, 60, outside}, {90, 37, outside}, {90, 83, outside}, {150, 100, outside}};
        for (const auto& probe : probes) {
            EXPECT_EQ(shot.at(static_cast<int>(probe.x), row(probe.y, 120)), probe.expected)
                << "at " << probe.x << ", " << probe.y;
        }
        // Left of the layer nothing is drawn at all.
        EXPECT_EQ(shot.at(20, row(60, 120)), Color4B::BLACK);
        clipper->removeFromParent();
    }
}

TEST_F(ClippingTest, a_clipping_panel_hides_what_its_children_draw_outside_it) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize({40, 30});
    panel->setPosition(Vec2(10, 10));
    panel->setClippingEnabled(true);
    engine::LayerColor* wide = engine::LayerColor::create(Color4B::RED, 100, 100);
    wide->setPosition(-20, -20);
    panel->addChild(wide);
    scene->addChild(panel);
    const Screenshot shot = takeScreenshot(1, 100, 100);
    EXPECT_EQ(shot.at(12, row(12, 100)), Color4B::RED);
    EXPECT_EQ(shot.at(48, row(38, 100)), Color4B::RED);
    EXPECT_EQ(shot.at(52, row(20, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(20, row(42, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(5, row(5, 100)), Color4B::BLACK);
}

long long area(const engine::ClipRegion& region) {
    long long total = 0;
    for (const SDL_Rect& r : region.getRects()) {
        total += static_cast<long long>(r.w) * r.h;
    }
    return total;
}

// Inside plus outside is the whole, and the parts of "outside" never overlap.
TEST(ClipRegionTest, a_hole_leaves_disjoint_rectangles_covering_the_rest) {
    const engine::ClipRegion whole = engine::ClipRegion::whole(100, 80);
    const SDL_Rect holes[] = {{20, 10, 30, 40}, {-10, -10, 30, 200}, {90, 70, 50, 50}, {200, 0, 10, 10},
                              {0, 0, 100, 80}};
    for (const SDL_Rect& hole : holes) {
        const engine::ClipRegion inside = whole.intersected(hole);
        const engine::ClipRegion outside = whole.without(hole);
        EXPECT_EQ(area(inside) + area(outside), 100 * 80);
        const auto& rects = outside.getRects();
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FALSE(SDL_HasIntersection(&rects[i], &hole));
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(SDL_HasIntersection(&rects[i], &rects[j]));
            }
        }
    }
}

} // namespace
