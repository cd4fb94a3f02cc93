#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes its node visible.
class Show : public ActionInstant {
public:
    // An autoreleased action, or nullptr.
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    // A Hide.
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

} // namespace engine
