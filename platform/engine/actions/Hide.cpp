/*
 * Hides the target from update, ignoring the progress value, and reverses into a Show.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    // There is no init step that could fail, so success is passed directly.
    return autoreleasedOrNull(new Hide(), true);
}

void Hide::update(float) {
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

} // namespace engine
