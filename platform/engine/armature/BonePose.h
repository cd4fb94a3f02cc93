#pragma once

namespace engine {

// Where a bone stands: position, scale, rotation and skew (degrees,
// clockwise, as a node's), and opacity from 0 to 255.
struct BonePose {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float skewX = 0;
    float skewY = 0;
    float opacity = 255;

    // The straight line from `from` (t = 0) to `to` (t = 1), value by value.
    static BonePose lerp(const BonePose& from, const BonePose& to, float t) {
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        return {mix(from.x, to.x),           mix(from.y, to.y),         mix(from.scaleX, to.scaleX),
                mix(from.scaleY, to.scaleY), mix(from.rotation, to.rotation), mix(from.skewX, to.skewX),
                mix(from.skewY, to.skewY),   mix(from.opacity, to.opacity)};
    }

    // This setup pose moved by a key frame's offset: positions, rotation and
    // skew add, scales multiply, the opacity is the key frame's.
    BonePose movedBy(const BonePose& offset) const {
        return {x + offset.x,           y + offset.y,
                scaleX * offset.scaleX, scaleY * offset.scaleY,
                rotation + offset.rotation, skewX + offset.skewX,
                skewY + offset.skewY,   offset.opacity};
    }
};

} // namespace engine
