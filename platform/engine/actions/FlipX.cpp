/*
 * Sets a sprite's horizontal flip from update, ignoring the progress value.
 */
#include "engine/actions/FlipX.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    auto* action = new FlipX();
    return autoreleasedOrNull(action, action->initWithFlipX(flipped));
}

bool FlipX::initWithFlipX(bool flipped) {
    _flipped = flipped;
    return true;
}

void FlipX::update(float) {
    // The cast gives null both for no target and for a node of another type; the second getTarget
    // check logs only the latter.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) {
        sprite->setFlippedX(_flipped);
    } else if (getTarget()) {
        log("actions", "FlipX runs on a Sprite only; this node does not change");
    }
}

FlipX* FlipX::clone() const {
    return create(_flipped);
}

FlipX* FlipX::reverse() const {
    return create(!_flipped);
}

} // namespace engine
