/*
 * Checks which points a ClippingNode lets its content show at, depending on its stencil, inversion
 * and alpha threshold. No pixels are read back: isInStencil() tells whether the stencil covers a
 * world point, and showsDescendantsAt() turns that into visibility, taking inversion into account.
 * Other tests cover the stencil's lifetime, since the clipping node holds it by reference and
 * passes scene entry and exit on to it without making it a child. The expected values come from
 * plain geometry, with probes placed just inside and just outside an edge.
 */
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using engine::ClippingNode;
using engine::Color4F;
using engine::Director;
using engine::DrawNode;
using engine::Node;
using engine::Vec2;

// A white rectangle with a white border of width 1, as the screens draw their holes.
DrawNode* hole(Vec2 lowerLeft, float width, float height) {
    DrawNode* shape = DrawNode::create();
    // The border is centred on the outline, so it adds half a point on each side: a hole drawn
    // from x 100 to 260 covers 99.5 to 260.5.
    shape->drawPolygon({lowerLeft, lowerLeft + Vec2(width, 0), lowerLeft + Vec2(width, height),
                        lowerLeft + Vec2(0, height)},
                       Color4F::WHITE, 1, Color4F::WHITE);
    return shape;
}

// A 4 x 2 texture: opaque on its left half, alpha 0.25 on its right half.
engine::Texture2D* halfOpaque() {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // An alpha byte of 64 is 64 / 255, about 0.251. Both rows are alike, so the vertical
            // orientation of the texture makes no difference.
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<unsigned char>(x < 2 ? 255 : 64)});
        }
    }
    return engine::Texture2D::createWithPixels("half.png",
                                               std::make_shared<engine::TexturePixels>(4, 2, std::move(rgba)));
}

class ClippingNodeTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }
};

TEST_F(ClippingNodeTest, holds_its_stencil_and_reads_back_inversion_and_threshold) {
    Node* stencil = engine::DrawNode::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_EQ(clip->getStencil(), stencil);
    // One reference from creation, which is still there because no frame has run, and one held by
    // the clipping node. Clearing the stencil at the end of the test gives the second one back.
    EXPECT_EQ(stencil->getReferenceCount(), 2u);
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);

    clip->setInverted(true);
    EXPECT_TRUE(clip->isInverted());
    struct Case {
        float given;
        float kept;
    };
    // Thresholds are clamped to 0..1, so -1 is kept as 0 and 3 as 1.
    for (const Case& c : {Case{0.05f, 0.05f}, Case{-1, 0}, Case{3, 1}}) {
        clip->setAlphaThreshold(c.given);
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), c.kept) << c.given;
    }

    clip->setStencil(nullptr);
    EXPECT_EQ(stencil->getReferenceCount(), 1u);
}

TEST_F(ClippingNodeTest, the_stencil_enters_and_leaves_with_the_clipping_node) {
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Makes the scene run, so that a clipping node added to it enters at once and takes its
    // stencil along.
    Director::getInstance()->mainLoop(1.0f / 60);
    Node* first = Node::create();
    ClippingNode* clip = ClippingNode::create(first);
    scene->addChild(clip);
    EXPECT_TRUE(first->isRunning());

    Node* second = Node::create();
    // Swapping the stencil under a running node has to take the old one out and bring the new one
    // in within the same call.
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());

    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
}

// The bomb's aiming overlay: five column holes and a panel hole in one
// inverted stencil. Its content shows only around the holes.
TEST_F(ClippingNodeTest, an_inverted_stencil_of_several_holes_hides_its_content_in_each_of_them) {
    Node* holes = Node::create();
    for (int column = 0; column < 5; ++column) {
        // The columns start at x 100, 300, 500, 700 and 900 and are 160 wide, which leaves gaps of
        // 40 between them.
        holes->addChild(hole(Vec2(100 + 200.0f * column, 300), 160, 600));
    }
    holes->addChild(hole(Vec2(1740, 200), 180, 480));
    ClippingNode* overlay = ClippingNode::create(holes);
    overlay->setInverted(true);
    // Placed away from the origin: the stencil stands in the overlay's space.
    overlay->setPosition(10, 20);
    // Probes are in world space, where the overlay's position shifts the holes by (10, 20). The
    // first column covers x 110 to 270 and y 320 to 920. Its border moves the left edge to 109.5,
    // which lies between the probes at 109.6 and 109.4.
    const struct {
        Vec2 at;
        bool inHole;
    } probes[] = {
        {{120, 330}, true},   {{1010, 900}, true},  {{1750, 230}, true},  {{1919, 699}, true},
        // The half-point border widens each hole.
        {{109.6f, 600}, true}, {{109.4f, 600}, false},
        // Between the columns, above and below them, and between the last column and the panel.
        {{280, 600}, false},  {{500, 319}, false},  {{500, 921}, false},  {{1500, 600}, false},
        {{5, 5}, false},
    };
    for (const auto& probe : probes) {
        EXPECT_EQ(overlay->isInStencil(probe.at), probe.inHole) << probe.at.x << ", " << probe.at.y;
        // Inversion changes what is shown, not what counts as covered: isInStencil() stays true
        // inside a hole, where the content is now hidden.
        EXPECT_EQ(overlay->showsDescendantsAt(probe.at), !probe.inHole) << probe.at.x << ", " << probe.at.y;
    }
    overlay->setInverted(false);
    EXPECT_TRUE(overlay->showsDescendantsAt(Vec2(120, 330)));
    EXPECT_FALSE(overlay->showsDescendantsAt(Vec2(280, 600)));
}

TEST_F(ClippingNodeTest, every_kind_of_stencil_shape_covers_its_own_area_only) {
    const struct {
        const char* name;
        // A factory and not a node, so each stencil is built when its case runs. The common return
        // type lets shapes and sprites share one table.
        std::function<Node*()> stencil;
        std::vector<std::pair<Vec2, bool>> probes;
    } cases[] = {
        {"a dot", [] {
             DrawNode* dot = DrawNode::create();
             // (64, 64) is 14 * 1.414 = 19.8 from the centre and inside the radius of 20; (65, 65)
             // is 21.2 away and outside, though a bounding box would contain it.
             dot->drawDot({50, 50}, 20, Color4F::WHITE);
             return dot;
         },
         {{{50, 69}, true}, {{64, 64}, true}, {{65, 65}, false}, {{50, 71}, false}}},
        {"a segment with round ends", [] {
             DrawNode* line = DrawNode::create();
             // The radius of 10 also rounds the ends: (105, 5) is 7.1 from the end point and
             // covered, while (109, 5) is 10.3 away and is not.
             line->drawSegment({0, 0}, {100, 0}, 10, Color4F::WHITE);
             return line;
         },
         {{{50, 9}, true}, {{50, 11}, false}, {{105, 5}, true}, {{109, 5}, false}, {{-9, 0}, true}}},
        {"a turned square", [] {
             DrawNode* square = hole(Vec2(-10, -10), 20, 20);
             // With its border the square reaches 10.5 from the centre, so turned by 45 degrees
             // its corner is at 10.5 * 1.414 = 14.8, between the probes at 14 and 15. (9, 9) would
             // be covered without the turn.
             square->setRotation(45);
             return square;
         },
         {{{0, 14}, true}, {{0, 15}, false}, {{9, 9}, false}, {{7, 6}, true}}},
        {"a sprite at threshold 1: its whole quad", [] { return engine::Sprite::createWithTexture(halfOpaque()); },
         {{{-1.5f, 0}, true}, {{1.5f, 0}, true}, {{2.1f, 0}, false}}},
        {"a concave polygon, by the even-odd rule", [] {
             DrawNode* shape = DrawNode::create();
             // A U shape whose notch runs from x 10 to 20 above y 10. (15, 20) lies in the notch
             // and is not covered, while (15, 5) is in the base below it.
             shape->drawPolygon({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}},
                                Color4F::WHITE, 0, Color4F::WHITE);
             return shape;
         },
         {{{5, 20}, true}, {{15, 20}, false}, {{25, 20}, true}, {{15, 5}, true}}},
    };
    for (const auto& c : cases) {
        ClippingNode* clip = ClippingNode::create(c.stencil());
        for (const auto& [at, covered] : c.probes) {
            EXPECT_EQ(clip->isInStencil(at), covered) << c.name << " at " << at.x << ", " << at.y;
        }
    }
}

TEST_F(ClippingNodeTest, the_alpha_threshold_keeps_only_what_is_more_opaque_than_it) {
    DrawNode* faint = DrawNode::create();
    faint->drawSolidRect({100, 0}, {110, 10}, Color4F(1, 1, 1, 0.3f));
    DrawNode* clear = DrawNode::create();
    clear->drawSolidRect({200, 0}, {210, 10}, Color4F(1, 1, 1, 0));
    Node* stencil = Node::create();
    // The sprite is 4 x 2 points, centred on the origin: opaque for x < 0.
    stencil->addChild(engine::Sprite::createWithTexture(halfOpaque()));
    stencil->addChild(faint);
    stencil->addChild(clear);
    ClippingNode* clip = ClippingNode::create(stencil);
    const struct {
        // At 1 there is no alpha test for the translucent parts, so the 0.25 half counts. Below 1,
        // alpha has to exceed the threshold: 0.5 keeps only the opaque half, while 0.2 also admits
        // 0.25 and 0.3. The fully clear shape is out in all four rows.
        float threshold;
        bool opaqueHalf, translucentHalf, faintShape, clearShape;
    } cases[] = {
        {1, true, true, true, false},
        {0.5f, true, false, false, false},
        {0.2f, true, true, true, false},
        {0, true, true, true, false},
    };
    for (const auto& c : cases) {
        clip->setAlphaThreshold(c.threshold);
        EXPECT_EQ(clip->isInStencil(Vec2(-1, 0.5f)), c.opaqueHalf) << c.threshold;
        EXPECT_EQ(clip->isInStencil(Vec2(1, 0.5f)), c.translucentHalf) << c.threshold;
        EXPECT_EQ(clip->isInStencil(Vec2(105, 5)), c.faintShape) << c.threshold;
        EXPECT_EQ(clip->isInStencil(Vec2(205, 5)), c.clearShape) << c.threshold;
    }
}

TEST_F(ClippingNodeTest, without_a_stencil_nothing_is_hidden_and_no_point_is_in_a_hole) {
    ClippingNode* clip = ClippingNode::create();
    // Inversion without a stencil must not hide everything: there is no hole, so content shows as
    // if there were no clipping.
    clip->setInverted(true);
    EXPECT_FALSE(clip->isInStencil(Vec2(0, 0)));
    EXPECT_TRUE(clip->showsDescendantsAt(Vec2(0, 0)));
    Node* child = Node::create();
    clip->addChild(child);
    // The child has no stencil of its own; the answer comes from the clipping node above it. Once
    // that has an inverted hole around the origin, the child is hidden there and still shows at
    // (50, 0).
    EXPECT_TRUE(child->isUnclippedAt(Vec2(0, 0)));
    clip->setStencil(hole(Vec2(-5, -5), 10, 10));
    EXPECT_FALSE(child->isUnclippedAt(Vec2(0, 0)));
    EXPECT_TRUE(child->isUnclippedAt(Vec2(50, 0)));
}

} // namespace
