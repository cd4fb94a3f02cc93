/*
 * Builds a wait from a duration alone; a copy and a reverse are both new waits of the same length.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/CreateHelper.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

} // namespace engine
