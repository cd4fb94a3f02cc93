#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades its node from its opacity at the start to fully opaque (255).
class FadeIn : public FadeTo {
public:
    // An autoreleased action, or nullptr.
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A FadeOut over the same duration.
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

} // namespace engine
