#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Sets a Sprite's horizontal flip at once. On a node that is not a Sprite it
// does nothing (with a log line).
class FlipX : public ActionInstant {
public:
    // An autoreleased action, or nullptr.
    static FlipX* create(bool flipped);
    virtual bool initWithFlipX(bool flipped);

    void update(float t) override;
    FlipX* clone() const override;
    // The opposite flip.
    FlipX* reverse() const override;

    bool isFlipped() const { return _flipped; }

protected:
    FlipX() = default;

private:
    bool _flipped = false;
};

} // namespace engine
