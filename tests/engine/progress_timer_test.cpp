/*
 * Checks how a percentage becomes the visible rectangle of a bar or the sweep angle of a radial
 * timer, on a 200 x 40 picture whose pixels are easy to work out by hand. The fixture builds a bar
 * from a midpoint and a change rate; a test then sets percentage, type or direction and reads the
 * resulting geometry back.
 */
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ProgressTimer;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class ProgressTimerTest : public ::testing::Test {
protected:
    // Drops the director singleton so that the next test does not inherit its state.
    void TearDown() override { engine::Director::destroyInstance(); }

    // A 200 x 40 bar picture.
    ProgressTimer* bar(const Vec2& midpoint, const Vec2& rate) {
        auto* texture = engine::Texture2D::create("loading_prg.png", Size(200, 40));
        ProgressTimer* timer = ProgressTimer::create(engine::Sprite::createWithTexture(texture));
        timer->setType(ProgressTimer::Type::BAR);
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
        return timer;
    }
};

TEST_F(ProgressTimerTest, a_bar_shows_the_part_that_grows_from_its_midpoint) {
    struct Case {
        const char* name;
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        Rect shown;
    };
    // Along an axis the expected share is 1 - rate + rate * percentage / 100, and the midpoint
    // splits the hidden rest. A quarter from the right shows 50 of 200 with the hidden 150 before
    // it, so x is 150. A rate of 0.5 still shows 100 at 0 percent.
    const Case cases[] = {
        {"from the left, empty", {0, 0}, {1, 0}, 0, Rect(0, 0, 0, 40)},
        {"from the left, half", {0, 0}, {1, 0}, 50, Rect(0, 0, 100, 40)},
        {"from the left, full", {0, 0}, {1, 0}, 100, Rect(0, 0, 200, 40)},
        {"from the right, a quarter", {1, 0}, {1, 0}, 25, Rect(150, 0, 50, 40)},
        {"from the centre, half", {0.5f, 0.5f}, {1, 0}, 50, Rect(50, 0, 100, 40)},
        {"from the top, a quarter", {0, 1}, {0, 1}, 25, Rect(0, 30, 200, 10)},
        {"both axes, half", {0, 0}, {1, 1}, 50, Rect(0, 0, 100, 20)},
        {"half the rate, empty", {0, 0}, {0.5f, 0}, 0, Rect(0, 0, 100, 40)},
        {"clamped above", {0, 0}, {1, 0}, 250, Rect(0, 0, 200, 40)},
        {"clamped below", {0, 0}, {1, 0}, -5, Rect(0, 0, 0, 40)},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = bar(c.midpoint, c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->getBarVisibleRect(), c.shown) << c.name;
        EXPECT_GE(timer->getPercentage(), 0) << c.name;
        EXPECT_LE(timer->getPercentage(), 100) << c.name;
    }
}

TEST_F(ProgressTimerTest, a_reversed_bar_grows_from_the_other_side_and_keeps_its_sprite_size) {
    ProgressTimer* timer = bar({0, 0}, {1, 0});
    EXPECT_EQ(timer->getContentSize(), Size(200, 40));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    timer->setPercentage(25);
    timer->setReverseDirection(true);
    EXPECT_EQ(timer->getBarVisibleRect(), Rect(150, 0, 50, 40));
    EXPECT_EQ(timer->getBarVisibleFraction(), Rect(0.75f, 0, 0.25f, 1));

    // NaN compares false with any bound, so clamping cannot be relied on to catch it; the earlier
    // 25 has to stay.
    timer->setPercentage(NAN);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 25);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, a_radial_timer_sweeps_clockwise_from_twelve_around_its_midpoint) {
    ProgressTimer* timer = bar({0.5f, 0.5f}, {1, 1});
    timer->setType(ProgressTimer::Type::RADIAL);
    struct Case {
        float percentage;
        bool reverse;
        float sweep;
    };
    // The sweep is 3.6 degrees per percent, so 25 gives 90. Reversing flips the sign, not the
    // start angle.
    for (const Case& c : {Case{0, false, 0}, Case{25, false, 90}, Case{100, false, 360}, Case{50, true, -180}}) {
        timer->setPercentage(c.percentage);
        timer->setReverseDirection(c.reverse);
        EXPECT_FLOAT_EQ(timer->getRadialSweep(), c.sweep) << c.percentage;
        EXPECT_FLOAT_EQ(timer->getRadialStartAngle(), 0);
    }
    EXPECT_EQ(timer->getRadialCentre(), Vec2(100, 20));
}

} // namespace
