/*
 * Reuses ProgressFromTo with a start value that is read from the timer when the action starts.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    // The 0 only fills the place of the start value until then.
    return autoreleasedOrNull(action, action->initWithDuration(duration, 0, percentage));
}

void ProgressTo::startWithTarget(Node* target) {
    // Has to come first, as it sets the timer that getTimer() returns.
    ProgressFromTo::startWithTarget(target);
    if (ProgressTimer* timer = getTimer()) {
        setFromPercentage(timer->getPercentage());
    }
}

ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), getToPercentage());
}

} // namespace engine
