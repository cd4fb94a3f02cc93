/*
 * Holds a function and calls it from update when there is a target, ignoring the progress value.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* action = new CallFunc();
    return autoreleasedOrNull(action, action->initWithFunction(function));
}

bool CallFunc::initWithFunction(const std::function<void()>& function) {
    // Refusing an empty function here lets update call it unchecked; calling an empty
    // std::function throws std::bad_function_call.
    if (!function) {
        log("actions", "CallFunc needs a function to call; none made");
        return false;
    }
    _function = function;
    return true;
}

void CallFunc::update(float) {
    if (getTarget()) {
        _function();
    }
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

} // namespace engine
