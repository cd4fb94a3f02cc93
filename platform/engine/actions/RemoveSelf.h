#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Takes its node out of its parent, the last step of a node that goes away
// once its animation is over. With `cleanup` the node's actions (this one
// and any sequence around it included), schedules and listeners go too.
class RemoveSelf : public ActionInstant {
public:
    // An autoreleased action, or nullptr.
    static RemoveSelf* create(bool cleanup = true);
    virtual bool initWithCleanup(bool cleanup);

    void update(float t) override;
    RemoveSelf* clone() const override;
    // reverse() keeps the default, none: a removal cannot be undone.

    bool isCleanup() const { return _cleanup; }

protected:
    RemoveSelf() = default;

private:
    bool _cleanup = true;
};

} // namespace engine
