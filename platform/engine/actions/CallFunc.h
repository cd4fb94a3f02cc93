#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once, when its turn comes (a step in a sequence). The
// function is copied in; whatever it captures must outlive the action or
// be held by it.
class CallFunc : public ActionInstant {
public:
    // An autoreleased action, or nullptr (with a log line) when the function is empty.
    static CallFunc* create(const std::function<void()>& function);
    virtual bool initWithFunction(const std::function<void()>& function);

    void update(float t) override;
    // Calls a copy of the same function.
    CallFunc* clone() const override;
    // A call has no direction: the same call.
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;

private:
    std::function<void()> _function;
};

} // namespace engine
