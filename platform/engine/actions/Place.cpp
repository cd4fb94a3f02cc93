/*
 * Sets the node's position to a stored point on update, whatever progress value is passed in;
 * without a target it does nothing.
 */
#include "engine/actions/Place.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    return autoreleasedOrNull(action, action->initWithPosition(position));
}

bool Place::initWithPosition(const Vec2& position) {
    _position = position;
    // No position is refused, so this init does not fail.
    return true;
}

void Place::update(float) {
    if (Node* target = getTarget()) {
        target->setPosition(_position);
    }
}

Place* Place::clone() const {
    return create(_position);
}

} // namespace engine
