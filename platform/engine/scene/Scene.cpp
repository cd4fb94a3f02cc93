/*
 * Builds a scene in two steps, plain construction and then init, which stops if the base node
 * fails and otherwise takes its size from the director at that moment.
 */
#include "engine/scene/Scene.h"

#include "engine/base/CreateHelper.h"
#include "engine/runtime/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleasedOrNull(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace engine
