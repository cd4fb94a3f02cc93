/*
 * Wraps a function as a custom-event listener and registers it with the node's own dispatcher, so
 * callers need not build the listener themselves.
 */
#include "app/ListenOn.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Node.h"

#include <utility>

namespace slots_kelvo {

void listenOn(engine::Node* node, const char* event, std::function<void(engine::EventCustom*)> handler) {
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(event, std::move(handler)), node);
}

} // namespace slots_kelvo
