/*
 * Checks the engine's vectors, rectangles, affine maps and colours against values worked out by
 * hand. The weight is on edge cases: the zero vector, touching and negative-sized rectangles, maps
 * without an inverse, and colour channels out of range. Results that pass through trigonometry or
 * an inverse are compared with a tolerance, the others exactly or by GoogleTest's float
 * comparison.
 */
#include "engine/math/AffineTransform.h"
#include "engine/math/Color4F.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Vec2;

TEST(MathTest, vec2_lengths_and_normalising_the_zero_vector) {
    const Vec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5);
    EXPECT_FLOAT_EQ(v.getNormalized().length(), 1);
    EXPECT_EQ(Vec2::ZERO.getNormalized(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(Vec2(1, 0).cross(Vec2(0, 1)), 1);
    // A positive angle turns counter-clockwise, from +x to +y.
    const Vec2 turned = Vec2(1, 0).rotateByAngle(static_cast<float>(M_PI / 2));
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
}

struct RectCase {
    const char* name;
    Rect rect;
    Vec2 point;
    bool contains;
};

TEST(MathTest, rect_contains_its_edges_and_handles_negative_sizes) {
    // A rectangle with x 10 and width -10 covers x 0..10, so 2 is inside and 12 is not.
    const RectCase cases[] = {
        {"inside", {0, 0, 10, 5}, {5, 2}, true},
        {"on the far corner", {0, 0, 10, 5}, {10, 5}, true},
        {"just outside", {0, 0, 10, 5}, {10.01f, 2}, false},
        {"negative width extends left", {10, 0, -10, 5}, {2, 2}, true},
        {"negative width does not extend right", {10, 0, -10, 5}, {12, 2}, false},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(c.rect.containsPoint(c.point), c.contains) << c.name;
    }
    const Rect a(0, 0, 10, 10);
    // The two share only the corner (10, 10), and that counts as intersecting.
    EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(10.5f, 0, 5, 5)));
    // The other rectangle spans x -5..-3 and y 2..22, so the union runs x -5..10 and y 0..22.
    EXPECT_EQ(a.unionWithRect(Rect(-5, 2, 2, 20)), Rect(-5, 0, 15, 22));
    EXPECT_FLOAT_EQ(Rect(10, 0, -10, 4).getMidX(), 5);
}

TEST(MathTest, affine_inverse_undoes_the_map_and_a_singular_map_inverts_to_identity) {
    const AffineTransform map = AffineTransform::translation(7, -3) * AffineTransform::rotation(0.7f) *
                                AffineTransform(1, 0.2f, 0.5f, 1, 0, 0) * AffineTransform::scaling(2, 0.25f);
    const AffineTransform back = map.invert();
    for (const Vec2& point : {Vec2(0, 0), Vec2(3, -8), Vec2(100, 42)}) {
        const Vec2 there = back.apply(map.apply(point));
        EXPECT_NEAR(there.x, point.x, 1e-3f);
        EXPECT_NEAR(there.y, point.y, 1e-3f);
    }
    // concat(first, second) applies `first` first.
    const Vec2 moved = AffineTransform::concat(AffineTransform::scaling(2, 2), AffineTransform::translation(1, 0))
                           .apply(Vec2(1, 1));
    // (1, 1) scales to (2, 2) and then shifts to (3, 2); the opposite order would give (4, 2).
    EXPECT_EQ(moved, Vec2(3, 2));

    EXPECT_FALSE(AffineTransform::scaling(0, 1).isInvertible());
    EXPECT_EQ(AffineTransform::scaling(0, 1).invert(), AffineTransform::IDENTITY);
}

TEST(MathTest, affine_maps_a_rect_to_the_bounding_box_of_its_corners) {
    // The corners land on (0, 0), (√2, √2), (0, 2√2) and (-√2, √2), so the box starts at x = -√2
    // and is 2√2 wide and high.
    const Rect box = AffineTransform::rotation(static_cast<float>(M_PI / 4)).apply(Rect(0, 0, 2, 2));
    const float diagonal = 2 * std::sqrt(2.0f);
    EXPECT_NEAR(box.origin.x, -diagonal / 2, 1e-5f);
    EXPECT_NEAR(box.origin.y, 0, 1e-5f);
    EXPECT_NEAR(box.size.width, diagonal, 1e-5f);
    EXPECT_NEAR(box.size.height, diagonal, 1e-5f);
}

TEST(MathTest, float_colours_round_and_clamp_to_bytes) {
    // 0.5 * 255 is 127.5, which rounds up to 128; 1.5 and -1 clamp to 255 and 0, and NaN becomes
    // 0.
    EXPECT_EQ(Color4F(0.5f, 1.5f, -1, std::numeric_limits<float>::quiet_NaN()).toColor4B(), Color4B(128, 255, 0, 0));
    EXPECT_EQ(Color4F(Color4B::ORANGE).toColor4B(), Color4B::ORANGE);
}

} // namespace
