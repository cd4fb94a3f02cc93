/*
 * Holds a function and calls it from update with the current target, ignoring the progress value;
 * without a target nothing is called.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* action = new CallFuncN();
    return autoreleasedOrNull(action, action->initWithFunction(function));
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& function) {
    // Refusing an empty function here lets update call it unchecked; calling an empty
    // std::function throws std::bad_function_call.
    if (!function) {
        log("actions", "CallFuncN needs a function to call; none made");
        return false;
    }
    _function = function;
    return true;
}

void CallFuncN::update(float) {
    if (Node* target = getTarget()) {
        _function(target);
    }
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

} // namespace engine
