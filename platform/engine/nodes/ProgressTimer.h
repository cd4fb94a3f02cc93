#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite's picture according to a percentage: a bar that
// grows from its midpoint, or a radial wedge. It holds one reference to
// the sprite (not a child), takes its content size, is anchored at its
// centre, and draws it with its own displayed colour and opacity.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Autoreleased; nullptr (and a log line) for a null sprite. Radial, 0 %.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    virtual bool initWithSprite(Sprite* sprite);

    // Replaces the sprite and takes its content size; null is refused.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100; NaN is refused.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Each coordinate clamped to 0..1, as a fraction of the content size.
    // Bar: where the bar grows from ((0, 0) with change rate (1, 0) fills
    // from the left). Radial: the centre of the wedge.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // Bar: how much each axis follows the percentage (each clamped to 0..1);
    // an axis at 0 always shows whole.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // Bar: grows from the mirrored midpoint. Radial: sweeps anticlockwise.
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
    bool isReverseDirection() const { return _reverseDirection; }

    // Bar: the shown part as fractions (0..1) of the content size, which is
    // also the part of the sprite's texture rect to show.
    Rect getBarVisibleFraction() const;
    // Bar: the shown part in the node's space.
    Rect getBarVisibleRect() const;

    // Radial: the wedge's centre in the node's space.
    Vec2 getRadialCentre() const;
    // Radial: degrees clockwise from straight up (12 o'clock) where the wedge starts; always 0.
    float getRadialStartAngle() const { return 0; }
    // Radial: degrees the wedge covers, clockwise; negative (anticlockwise) when reversed.
    float getRadialSweep() const;

protected:
    ProgressTimer() = default;

private:
    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint = Vec2::ANCHOR_MIDDLE;
    Vec2 _barChangeRate = Vec2::ONE;
    bool _reverseDirection = false;
};

} // namespace engine
