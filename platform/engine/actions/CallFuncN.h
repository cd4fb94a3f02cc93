#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function with the node it runs on, once, when its turn comes. The
// function is copied in; whatever it captures must outlive the action or
// be held by it.
class CallFuncN : public ActionInstant {
public:
    // An autoreleased action, or nullptr (with a log line) when the function is empty.
    static CallFuncN* create(const std::function<void(Node*)>& function);
    virtual bool initWithFunction(const std::function<void(Node*)>& function);

    void update(float t) override;
    // Calls a copy of the same function.
    CallFuncN* clone() const override;
    // A call has no direction: the same call.
    CallFuncN* reverse() const override;

protected:
    CallFuncN() = default;

private:
    std::function<void(Node*)> _function;
};

} // namespace engine
