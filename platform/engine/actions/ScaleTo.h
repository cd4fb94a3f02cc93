#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales its node from its scales at the start to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    // Autoreleased actions, or nullptr.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    // The three-axis form; nodes are flat, so the z scale is ignored.
    static ScaleTo* create(float duration, float scaleX, float scaleY, float scaleZ);
    virtual bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // None: a scale to a value has no reverse.
    ScaleTo* reverse() const override { return nullptr; }

    float getEndScaleX() const { return _endScaleX; }
    float getEndScaleY() const { return _endScaleY; }

protected:
    ScaleTo() = default;
    float getStartScaleX() const { return _startScaleX; }
    float getStartScaleY() const { return _startScaleY; }
    void setEndScale(float scaleX, float scaleY);

private:
    using ActionInterval::initWithDuration;

    float _startScaleX = 1;
    float _startScaleY = 1;
    float _endScaleX = 1;
    float _endScaleY = 1;
};

} // namespace engine
