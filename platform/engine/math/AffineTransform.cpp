/*
 * Builds, composes and inverts affine maps, and finds the box a mapped rectangle fills.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::rotation(float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

// Order matters: translation(10, 0) then scaling(2, 2) gives tx = 2 * 10 + 0 = 20, while the
// reverse order gives tx = 10.
AffineTransform AffineTransform::concat(const AffineTransform& first, const AffineTransform& second) {
    return {second.a * first.a + second.c * first.b,
            second.b * first.a + second.d * first.b,
            second.a * first.c + second.c * first.d,
            second.b * first.c + second.d * first.d,
            second.a * first.tx + second.c * first.ty + second.tx,
            second.b * first.tx + second.d * first.ty + second.ty};
}

AffineTransform AffineTransform::invert() const {
    const float determinant = a * d - b * c;
    // An overflowed or NaN determinant is treated like a singular one, before the division below
    // can use it.
    if (determinant == 0 || !std::isfinite(determinant)) {
        return IDENTITY;
    }
    const float inverse = 1.0f / determinant;
    // With a = d = 2 and tx = 10 the determinant is 4, so the inverse has a = 0.5 and tx = 0.25 *
    // -20 = -5; x = 3 maps to 16 and back to 3.
    return {inverse * d,
            -inverse * b,
            -inverse * c,
            inverse * a,
            inverse * (c * ty - d * tx),
            inverse * (b * tx - a * ty)};
}

Rect AffineTransform::apply(const Rect& rect) const {
    const Vec2 corners[] = {apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
                            apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    // Starting from a real corner, not zero, keeps the box from stretching to the origin.
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
