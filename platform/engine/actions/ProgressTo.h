#pragma once

#include "engine/actions/ProgressFromTo.h"

namespace engine {

// Moves a ProgressTimer's percentage from its value at the start to
// `percentage` over the duration.
class ProgressTo : public ProgressFromTo {
public:
    // An autoreleased action, or nullptr.
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override;
    // None: where it started is not known ahead.
    ProgressFromTo* reverse() const override { return nullptr; }

protected:
    ProgressTo() = default;
};

} // namespace engine
