/*
 * Carries a key's code and whether it went down or up, both set at construction and without
 * setters, so one event class serves presses and releases.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A key going down or coming up.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode keyCode, bool pressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }
    const std::string& getListenerID() const override;

private:
    KeyCode _keyCode;
    bool _pressed;
};

} // namespace engine
