/*
 * Switches a node's visibility according to progress and puts the original value back at the end.
 * startWithTarget records that value, which both update and stop restore.
 */
#include "engine/actions/Blink.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, unsigned int times) {
    auto* action = new Blink();
    return autoreleasedOrNull(action, action->initWithDuration(duration, times));
}

bool Blink::initWithDuration(float duration, unsigned int times) {
    _times = times;
    return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    Node* target = getTarget();
    if (!target || _times == 0) {
        return;
    }
    // At t = 1 the phase would wrap to 0 and show the node, even one that was hidden at the start.
    if (t >= 1) {
        target->setVisible(_originalVisible);
        return;
    }
    // The fraction is the place within the current blink: with 2 blinks, t = 0.3 gives 0.6, so the
    // node is hidden.
    const float phase = std::fmod(t * static_cast<float>(_times), 1.0f);
    target->setVisible(phase < 0.5f);
}

void Blink::stop() {
    // Covers a removal mid-blink, when update never reaches t = 1.
    if (Node* target = getTarget()) {
        target->setVisible(_originalVisible);
    }
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(getDuration(), _times);
}

Blink* Blink::reverse() const {
    return clone();
}

} // namespace engine
