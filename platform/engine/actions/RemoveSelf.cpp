/*
 * Removes the target from its parent on update, passing on the stored cleanup flag; with no target
 * it does nothing.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    return autoreleasedOrNull(action, action->initWithCleanup(cleanup));
}

bool RemoveSelf::initWithCleanup(bool cleanup) {
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    if (Node* target = getTarget()) {
        // With cleanup this can end the action itself, so no member is touched after the call.
        target->removeFromParentAndCleanup(_cleanup);
    }
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

} // namespace engine
