#pragma once

#include <string>

namespace engine {

// Something that happened, handed synchronously to the listeners whose
// listener id matches `getListenerID`. Events are made by the code that
// dispatches them, usually on the stack.
class Event {
public:
    enum class Type { CUSTOM, TOUCH, KEYBOARD };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // Which listeners receive the event.
    virtual const std::string& getListenerID() const = 0;

    // Listeners after the current one do not receive the event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    Type _type;
    bool _stopped = false;
};

} // namespace engine
