/*
 * Checks the shapes a draw node stores and the shapes that nodes add to a frame's context. A draw
 * node keeps its primitives until it is cleared and copies them into a context on each draw, while
 * a custom node issues its shapes anew every time. The context carries the node's transform beside
 * the shapes, so their points stay in the node's own coordinates.
 */
#include "engine/nodes/DrawContext.h"
#include "engine/nodes/DrawNode.h"
#include "engine/runtime/Director.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color4F;
using engine::DrawContext;
using engine::DrawPrimitive;
using engine::Vec2;

// No test here runs a frame that would free the autoreleased nodes. Destroying the director drains
// the pool, as director_test.cpp checks.
class DrawNodeTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::destroyInstance(); }
};

TEST_F(DrawNodeTest, shapes_are_kept_in_order_as_the_backend_reads_them) {
    engine::DrawNode* node = engine::DrawNode::create();
    const Color4F red(1, 0, 0, 1);
    node->drawPolygon(std::vector<Vec2>{{8, 8}, {245, 8}, {245, 212}, {8, 212}}, red, 2, red);
    node->drawSegment(Vec2(0, 0), Vec2(100, 50), 3, Color4F::WHITE);
    node->drawDot(Vec2(5, 5), 4, Color4F::GREEN);
    node->drawRect(Vec2(0, 0), Vec2(10, 20), Color4F::BLUE);
    node->drawSolidRect(Vec2(0, 0), Vec2(10, 20), Color4F::WHITE);

    const std::vector<DrawPrimitive>& shapes = node->getPrimitives();
    // An assertion that ends the test, because the lines below index into the list and would read
    // past a shorter one.
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shapes[0].kind, DrawPrimitive::Kind::POLYGON);
    EXPECT_EQ(shapes[0].points.size(), 4u);
    EXPECT_FLOAT_EQ(shapes[0].borderWidth, 2);
    EXPECT_EQ(shapes[1].kind, DrawPrimitive::Kind::SEGMENT);
    EXPECT_EQ(shapes[1].points[1], Vec2(100, 50));
    EXPECT_FLOAT_EQ(shapes[1].radius, 3);
    EXPECT_EQ(shapes[2].kind, DrawPrimitive::Kind::DOT);
    EXPECT_EQ(shapes[2].color, Color4F::GREEN);
    // An outline: transparent inside, a one-point border.
    EXPECT_EQ(shapes[3].points, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_FLOAT_EQ(shapes[3].color.a, 0);
    EXPECT_EQ(shapes[3].borderColor, Color4F::BLUE);
    EXPECT_FLOAT_EQ(shapes[3].borderWidth, 1);
    EXPECT_EQ(shapes[4].color, Color4F::WHITE);
    // The solid rectangle is the opposite of the outline: it has a fill and a border of width 0.
    EXPECT_FLOAT_EQ(shapes[4].borderWidth, 0);

    node->clear();
    EXPECT_TRUE(node->getPrimitives().empty());
}

TEST_F(DrawNodeTest, shapes_that_cannot_be_drawn_are_refused) {
    engine::DrawNode* node = engine::DrawNode::create();
    // Two points enclose no area, so they make no polygon. The null array and the negative radius
    // are refused as well, and only the valid segment at the end is stored.
    const Vec2 two[] = {{0, 0}, {1, 1}};
    node->drawPolygon(two, 2, Color4F::WHITE, 1, Color4F::WHITE);
    node->drawPolygon(nullptr, 4, Color4F::WHITE, 1, Color4F::WHITE);
    node->drawDot(Vec2(0, 0), -1, Color4F::WHITE);
    node->drawSegment(Vec2(0, 0), Vec2(1, 1), 1, Color4F::WHITE);
    EXPECT_EQ(node->getPrimitives().size(), 1u);
}

// A node that draws itself, as the game's line nodes do.
class CrossNode : public engine::CustomDrawNode {
public:
    // The pool holds the only reference, so a caller that needs the node beyond the next drain
    // must retain it.
    static CrossNode* create() {
        auto* node = new CrossNode();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(DrawContext& context) override {
        context.drawSegment(Vec2(0, 0), Vec2(10, 10), 1, Color4F::RED);
        context.drawSegment(Vec2(0, 10), Vec2(10, 0), 1, Color4F::RED);
    }
};

TEST_F(DrawNodeTest, a_frame_context_collects_what_each_node_draws_with_its_transform) {
    CrossNode* cross = CrossNode::create();
    cross->setPosition(100, 50);
    // The transform is taken when the context is built, so the position has to be set before this
    // line.
    DrawContext context(cross->getNodeToWorldTransform());
    cross->draw(context);
    EXPECT_EQ(context.getPrimitives().size(), 2u);
    EXPECT_EQ(context.getTransform().apply(Vec2(0, 0)), Vec2(100, 50));

    engine::DrawNode* held = engine::DrawNode::create();
    held->drawDot(Vec2(1, 1), 2, Color4F::WHITE);
    held->draw(context);
    // Drawing twice adds the dot twice, 2 + 1 + 1 = 4 shapes in the context, while the node's own
    // list stays at one.
    held->draw(context);
    ASSERT_EQ(context.getPrimitives().size(), 4u);
    EXPECT_EQ(context.getPrimitives()[3].kind, DrawPrimitive::Kind::DOT);
    EXPECT_EQ(held->getPrimitives().size(), 1u);
}

} // namespace
