#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Sets a Sprite's vertical flip at once. On a node that is not a Sprite it
// does nothing (with a log line).
class FlipY : public ActionInstant {
public:
    // An autoreleased action, or nullptr.
    static FlipY* create(bool flipped);
    virtual bool initWithFlipY(bool flipped);

    void update(float t) override;
    FlipY* clone() const override;
    // The opposite flip.
    FlipY* reverse() const override;

    bool isFlipped() const { return _flipped; }

protected:
    FlipY() = default;

private:
    bool _flipped = false;
};

} // namespace engine
