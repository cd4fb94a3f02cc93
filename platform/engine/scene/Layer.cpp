/*
 * Builds a screen-sized layer whose size is read once, in init, so a later change of the design
 * size does not reach existing layers.
 */
#include "engine/scene/Layer.h"

#include "engine/base/CreateHelper.h"
#include "engine/runtime/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleasedOrNull(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
