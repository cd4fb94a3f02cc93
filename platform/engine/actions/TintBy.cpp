/*
 * Recomputes a node's colour on each update from the colour captured at the start and signed
 * amounts per channel. startWithTarget must come before update, and starting again takes the
 * node's colour at that moment as the new base.
 */
#include "engine/actions/TintBy.h"

#include "engine/actions/ColorChannel.h"
#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy();
    return autoreleasedOrNull(action, action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    _deltaRed = deltaRed;
    _deltaGreen = deltaGreen;
    _deltaBlue = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startColor = target->getColor();
}

void TintBy::update(float t) {
    if (Node* target = getTarget()) {
        // Working from the captured colour keeps the rounding of one frame out of the next.
        target->setColor({colorChannelAt(_startColor.r, _deltaRed, t), colorChannelAt(_startColor.g, _deltaGreen, t),
                          colorChannelAt(_startColor.b, _deltaBlue, t)});
    }
}

TintBy* TintBy::clone() const {
    return create(getDuration(), _deltaRed, _deltaGreen, _deltaBlue);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t gives an int, hence the casts back to the parameter type.
    return create(getDuration(), static_cast<int16_t>(-_deltaRed), static_cast<int16_t>(-_deltaGreen),
                  static_cast<int16_t>(-_deltaBlue));
}

} // namespace engine
