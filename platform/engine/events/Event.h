#pragma once

#include <string>

namespace engine {

class Node;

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

    // The node of the listener being called, for a listener added with
    // scene-graph priority (so one handler copied onto many nodes knows
    // whose touch it hears); null for fixed-priority listeners.
    Node* getCurrentTarget() const { return _currentTarget; }

private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
