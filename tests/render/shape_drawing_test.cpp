/*
 * Draws vector shapes and partly shown sprites on both backends and probes pixels close to where
 * their edges should fall. The shapes share one node and one screenshot, so they are placed apart
 * from each other. The timer cases go through addTimer, which returns a timer already in the
 * scene; they adjust it before taking the screenshot. Probe points are given with y up and turned
 * into pixel rows by row().
 */
#include "RenderFixture.h"

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Vec2;

class ShapeDrawingTest : public RenderFixture {};

TEST_P(ShapeDrawingTest, polygons_segments_and_dots_cover_their_shapes) {
    engine::DrawNode* shapes = engine::DrawNode::create();
    // A right triangle with its right angle at (10, 10).
    const std::vector<Vec2> triangle{{10, 10}, {50, 10}, {10, 50}};
    // The slanted side is x + y = 60: (40, 13) lies inside it and (40, 40) outside.
    shapes->drawPolygon(triangle, Color4F::RED, 0, Color4F::RED);
    // The 4 is a radius: the line covers y 16 to 24, and its end reaches past x = 60, so (57, 20)
    // is lit.
    shapes->drawSegment({60, 20}, {100, 20}, 4, Color4F::GREEN);
    // The dot is round: (86, 66) is about 8.5 from the centre and lit, while (88, 68), about 11.3
    // away, is not, though a 20 x 20 square would cover it.
    shapes->drawDot({80, 60}, 10, Color4F::BLUE);
    // Only the outline is drawn, so the middle at (35, 80) stays black.
    shapes->drawRect({20, 70}, {50, 90}, Color4F::WHITE);
    scene->addChild(shapes);
    const Screenshot shot = takeScreenshot(1, 120, 100);
    const struct {
        float x, y;
        Color4B expected;
    } probes[] = {
        {15, 15, Color4B::RED},     {40, 13, Color4B::RED},    {13, 40, Color4B::RED},
        {40, 40, Color4B::BLACK},   {80, 20, Color4B::GREEN},  {80, 23, Color4B::GREEN},
        {80, 26, Color4B::BLACK},   {57, 20, Color4B::GREEN},  {65, 20, Color4B::GREEN},
        {80, 60, Color4B::BLUE},    {86, 66, Color4B::BLUE},   {88, 68, Color4B::BLACK},
        {35, 80, Color4B::BLACK},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(shot.at(static_cast<int>(p.x), row(p.y, 100)), p.expected) << "at " << p.x << ", " << p.y;
    }
    // The one-point outline straddles pixel borders: one pixel of each pair across it lights up.
    EXPECT_TRUE(shot.at(19, row(80, 100)) == Color4B::WHITE || shot.at(20, row(80, 100)) == Color4B::WHITE);
    EXPECT_TRUE(shot.at(35, row(89.5f, 100)) == Color4B::WHITE || shot.at(35, row(90.5f, 100)) == Color4B::WHITE);
    EXPECT_EQ(shot.at(17, row(80, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(22, row(80, 100)), Color4B::BLACK);
}

class ProgressDrawingTest : public RenderFixture {
protected:
    // A 40 x 40 white timer centred at (50, 50): it spans 30..70 each way.
    engine::ProgressTimer* addTimer(engine::ProgressTimer::Type type, float percentage) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture("bar", 40, 40, Color4B::WHITE));
        engine::ProgressTimer* timer = engine::ProgressTimer::create(sprite);
        timer->setType(type);
        timer->setPercentage(percentage);
        timer->setPosition(50, 50);
        scene->addChild(timer);
        return timer;
    }
};

TEST_P(ProgressDrawingTest, a_bar_shows_the_part_its_percentage_reaches) {
    engine::ProgressTimer* timer = addTimer(engine::ProgressTimer::Type::BAR, 25);
    timer->setMidpoint(Vec2::ZERO);
    // The bar grows in x only, from the left edge: 25% of 40 is 10, so it covers x 30 to 40 at
    // full height. That lights (38, 68) near the top and leaves x = 42 dark.
    timer->setBarChangeRate(Vec2(1, 0));
    const Screenshot shot = takeScreenshot(1, 100, 100);
    EXPECT_EQ(shot.at(32, row(50, 100)), Color4B::WHITE);
    EXPECT_EQ(shot.at(38, row(68, 100)), Color4B::WHITE);
    EXPECT_EQ(shot.at(42, row(50, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(60, row(50, 100)), Color4B::BLACK);
}

// A quarter sweeps clockwise from 12 o'clock: the top-right quarter; reversed, the top-left.
TEST_P(ProgressDrawingTest, a_radial_wedge_sweeps_from_twelve_oclock) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "anticlockwise" : "clockwise");
        engine::ProgressTimer* timer = addTimer(engine::ProgressTimer::Type::RADIAL, 25);
        timer->setReverseDirection(reversed);
        const Screenshot shot = takeScreenshot(1, 100, 100);
        const Color4B right = reversed ? Color4B::BLACK : Color4B::WHITE;
        const Color4B left = reversed ? Color4B::WHITE : Color4B::BLACK;
        EXPECT_EQ(shot.at(60, row(60, 100)), right);
        EXPECT_EQ(shot.at(68, row(52, 100)), right);
        EXPECT_EQ(shot.at(40, row(60, 100)), left);
        // The lower quarters stay dark in both directions, since a quarter turn from the top never
        // reaches them.
        EXPECT_EQ(shot.at(60, row(40, 100)), Color4B::BLACK);
        EXPECT_EQ(shot.at(40, row(40, 100)), Color4B::BLACK);
        // Each pass adds a timer of its own; the clockwise wedge left in place would light the top
        // right, which the reversed pass expects black.
        timer->removeFromParent();
    }
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(ShapeDrawingTest);

// Parameterised cases run only for a suite that is instantiated, so the second fixture needs its
// own line.
RENDER_TEST_ON_BOTH_BACKENDS(ProgressDrawingTest);
