#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color3B.h"

#include <cstdint>

namespace engine {

// Adds signed amounts to its node's colour channels from their values at
// the start; each channel stays within 0..255.
class TintBy : public ActionInterval {
public:
    // An autoreleased action, or nullptr.
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    virtual bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    // The opposite amounts over the same duration.
    TintBy* reverse() const override;

    int16_t getDeltaRed() const { return _deltaRed; }
    int16_t getDeltaGreen() const { return _deltaGreen; }
    int16_t getDeltaBlue() const { return _deltaBlue; }

protected:
    TintBy() = default;

private:
    using ActionInterval::initWithDuration;

    int16_t _deltaRed = 0;
    int16_t _deltaGreen = 0;
    int16_t _deltaBlue = 0;
    Color3B _startColor;
};

} // namespace engine
