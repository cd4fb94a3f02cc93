/*
 * Creates keyboard listeners whose one event hook passes each key event to the press or release
 * callback.
 */
#include "engine/input/EventListenerKeyboard.h"

#include "engine/input/EventKeyboard.h"

namespace engine {

const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->init();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::init() {
    // The hook captures the listener and reads its callbacks when an event arrives, so they can be
    // set after create.
    return EventListener::init(Event::Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        const auto& callback = keyEvent->isPressed() ? onKeyPressed : onKeyReleased;
        if (callback) {
            callback(keyEvent->getKeyCode(), event);
        }
    });
}

} // namespace engine
