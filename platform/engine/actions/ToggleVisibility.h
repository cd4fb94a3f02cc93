#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Flips its node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    // An autoreleased action, or nullptr.
    static ToggleVisibility* create();

    void update(float t) override;
    ToggleVisibility* clone() const override;
    // Another toggle.
    ActionInstant* reverse() const override;

protected:
    ToggleVisibility() = default;
};

} // namespace engine
