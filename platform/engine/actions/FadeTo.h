#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes its node's own opacity from its value at the start to `opacity`
// (0 transparent, 255 opaque), rounding to the nearest step.
class FadeTo : public ActionInterval {
public:
    // An autoreleased action, or nullptr.
    static FadeTo* create(float duration, uint8_t opacity);
    virtual bool initWithDuration(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // None: a fade to a value has no reverse.
    FadeTo* reverse() const override { return nullptr; }

    uint8_t getEndOpacity() const { return _endOpacity; }

protected:
    FadeTo() = default;

private:
    using ActionInterval::initWithDuration;

    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
};

} // namespace engine
