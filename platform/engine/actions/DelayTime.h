#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration; a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    // An autoreleased action, or nullptr.
    static DelayTime* create(float duration);

    void update(float) override {}
    DelayTime* clone() const override;
    // The same wait.
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

} // namespace engine
