/*
 * Blends linearly from the opacity read at the start to the stored end value, so startWithTarget
 * must run before update.
 */
#include "engine/actions/FadeTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return autoreleasedOrNull(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _endOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        // Computed in float so that fractions and overshoot survive until the clamp and rounding:
        // from 255 to 0 at t = 0.5 gives 127.5, set as 128.
        const float opacity = _startOpacity + (static_cast<float>(_endOpacity) - _startOpacity) * t;
        // Eased progress may overshoot; opacity cannot.
        target->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(opacity, 0.0f), 255.0f))));
    }
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), _endOpacity);
}

} // namespace engine
