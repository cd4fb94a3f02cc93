#pragma once

#include "engine/events/EventListener.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <string>

namespace engine {

// Receives key presses and releases; either callback may be left empty.
class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    // Returns an autoreleased listener without callbacks.
    static EventListenerKeyboard* create();

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() = default;
    virtual bool init();
};

} // namespace engine
