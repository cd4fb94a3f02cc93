/*
 * Inverts its node's current visibility on update, so two updates would cancel out; as a toggle
 * undoes itself, clone and reverse both return a new one.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    return autoreleasedOrNull(new ToggleVisibility(), true);
}

void ToggleVisibility::update(float) {
    if (Node* target = getTarget()) {
        target->setVisible(!target->isVisible());
    }
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

ActionInstant* ToggleVisibility::reverse() const {
    return ToggleVisibility::create();
}

} // namespace engine
