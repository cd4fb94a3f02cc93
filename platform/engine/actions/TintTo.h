#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color3B.h"

namespace engine {

// Changes its node's own colour from its colour at the start to `color`,
// channel by channel, rounding to the nearest step.
class TintTo : public ActionInterval {
public:
    // Autoreleased actions, or nullptr.
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    virtual bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    // None: a tint to a colour has no reverse.
    TintTo* reverse() const override { return nullptr; }

    const Color3B& getEndColor() const { return _endColor; }

protected:
    TintTo() = default;

private:
    using ActionInterval::initWithDuration;

    Color3B _startColor;
    Color3B _endColor;
};

} // namespace engine
