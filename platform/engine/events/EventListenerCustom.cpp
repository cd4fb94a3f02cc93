/*
 * Adapts a callback that takes an EventCustom to the plain Event callback of the base listener,
 * with the event name serving as the listener id.
 */
#include "engine/events/EventListenerCustom.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom();
    if (!listener->init(eventName, std::move(callback))) {
        listener->release();
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    if (eventName.empty() || !callback) {
        log("events", "a custom listener needs an event name and a callback");
        return false;
    }
    _onCustomEvent = std::move(callback);
    // The lambda is stored in this same listener, so the captured pointer does not outlive it. The
    // cast is unchecked: an event sent under this id must be an EventCustom.
    return EventListener::init(Event::Type::CUSTOM, eventName,
                               [this](Event* event) { _onCustomEvent(static_cast<EventCustom*>(event)); });
}

} // namespace engine
