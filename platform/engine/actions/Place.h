#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/math/Vec2.h"

namespace engine {

// Puts its node at a position at once.
class Place : public ActionInstant {
public:
    // An autoreleased action, or nullptr.
    static Place* create(const Vec2& position);
    virtual bool initWithPosition(const Vec2& position);

    void update(float t) override;
    Place* clone() const override;
    // reverse() keeps the default, none: the position before is not known ahead.

    const Vec2& getPosition() const { return _position; }

protected:
    Place() = default;

private:
    Vec2 _position;
};

} // namespace engine
