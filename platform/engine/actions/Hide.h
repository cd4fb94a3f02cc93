#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes its node invisible.
class Hide : public ActionInstant {
public:
    // An autoreleased action, or nullptr.
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

} // namespace engine
