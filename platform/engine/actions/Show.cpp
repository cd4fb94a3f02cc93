/*
 * Sets its node visible on update, whatever the progress; it holds no settings, so a copy is
 * simply a new Show.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleasedOrNull(new Show(), true);
}

void Show::update(float) {
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

} // namespace engine
