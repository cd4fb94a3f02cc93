#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies its node's scales at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    // Autoreleased actions, or nullptr.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    virtual bool initWithFactors(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // A ScaleBy of the inverse factors; none when a factor is 0.
    ScaleBy* reverse() const override;

    float getFactorX() const { return _factorX; }
    float getFactorY() const { return _factorY; }

protected:
    ScaleBy() = default;

private:
    float _factorX = 1;
    float _factorY = 1;
};

} // namespace engine
