/*
 * Sets a sprite's vertical flip from update, ignoring the progress value.
 */
#include "engine/actions/FlipY.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flipped) {
    auto* action = new FlipY();
    return autoreleasedOrNull(action, action->initWithFlipY(flipped));
}

bool FlipY::initWithFlipY(bool flipped) {
    _flipped = flipped;
    return true;
}

void FlipY::update(float) {
    // The cast gives null both for no target and for a node of another type; the second getTarget
    // check logs only the latter.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) {
        sprite->setFlippedY(_flipped);
    } else if (getTarget()) {
        log("actions", "FlipY runs on a Sprite only; this node does not change");
    }
}

FlipY* FlipY::clone() const {
    return create(_flipped);
}

FlipY* FlipY::reverse() const {
    return create(!_flipped);
}

} // namespace engine
