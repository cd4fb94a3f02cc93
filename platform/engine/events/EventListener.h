#pragma once

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

#include <functional>
#include <string>

namespace engine {

class EventDispatcher;
class Node;

// Receives the events whose listener id matches its own. Subclasses (custom,
// touch, key listeners) set the id and adapt the callback in their `init`.
// The dispatcher holds one reference to each listener added to it.
class EventListener : public Ref {
public:
    const std::string& getListenerID() const { return _listenerID; }
    Event::Type getType() const { return _type; }

    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Paused and resumed through its owner, by the dispatcher.
    bool isPaused() const { return _paused; }
    // Lower runs first; 0 means the listener was added with scene-graph priority.
    int getFixedPriority() const { return _fixedPriority; }
    // The node a scene-graph listener follows (also its owner); not owned.
    Node* getAssociatedNode() const { return _associatedNode; }
    // The object whose listeners can be removed or paused together; not owned.
    void* getOwner() const { return _owner; }
    // Whether a dispatcher currently holds the listener.
    bool isRegistered() const { return _registered; }

    // Whether the listener can be added: it has a callback.
    virtual bool checkAvailable() const { return static_cast<bool>(_onEvent); }

protected:
    EventListener() = default;
    bool init(Event::Type type, const std::string& listenerID, std::function<void(Event*)> onEvent);

private:
    friend class EventDispatcher;

    std::function<void(Event*)> _onEvent;
    std::string _listenerID;
    Event::Type _type = Event::Type::CUSTOM;
    void* _owner = nullptr;
    Node* _associatedNode = nullptr;
    int _fixedPriority = 0;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    // Physically in one of the dispatcher's lists (it may be removed but not yet dropped).
    bool _inList = false;
    // Added during a dispatch; joins when the dispatching ends.
    bool _pendingAdd = false;
};

} // namespace engine
