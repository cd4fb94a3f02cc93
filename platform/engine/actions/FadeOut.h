#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades its node from its opacity at the start to fully transparent (0).
class FadeOut : public FadeTo {
public:
    // An autoreleased action, or nullptr.
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A FadeIn over the same duration.
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace engine
