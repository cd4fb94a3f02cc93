/*
 * Keeps an action's duration finite and never negative.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <cmath>

namespace engine {

void FiniteTimeAction::setDuration(float duration) {
    _duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
}

} // namespace engine
