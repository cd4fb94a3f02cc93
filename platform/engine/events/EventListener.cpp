/*
 * Stores the event type, listener id and callback that a subclass's own init passes up.
 */
#include "engine/events/EventListener.h"

namespace engine {

bool EventListener::init(Event::Type type, const std::string& listenerID, std::function<void(Event*)> onEvent) {
    _type = type;
    _listenerID = listenerID;
    _onEvent = std::move(onEvent);
    return true;
}

} // namespace engine
