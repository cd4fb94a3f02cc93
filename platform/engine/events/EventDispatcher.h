#pragma once

#include "engine/events/Event.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;

// Hands events synchronously to the listeners registered for them, lower
// fixed priority first, equal priorities in the order added. Listeners bound
// to a node (scene-graph priority) come after the negative priorities and
// before the positive ones, the top-most drawn node first. Holds one
// reference to each listener. Safe to change from inside a callback: a
// listener added during a dispatch joins once the dispatching in progress
// ends; a removed one is not called again and is released once the
// dispatching ends. Nested dispatches are allowed. Engine thread only.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // `priority` must not be 0 (kept for listeners ordered by the scene).
    // Refuses (false, with a log line) a null, incomplete or already
    // registered listener.
    bool addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // As above, with `owner` recorded so its listeners can be removed or
    // paused together. The owner is not retained.
    bool addEventListenerWithOwner(EventListener* listener, void* owner, int priority = 1);
    // Binds the listener to `node` (its owner, not retained): ordered by where
    // the node is drawn, paused while the node is not in the running scene
    // (the node pauses and resumes it on exit and enter) and removed with the
    // node's cleanup. Refuses what the fixed-priority add refuses, and a null node.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Makes and adds a custom listener with priority 1; returns it (held by
    // the dispatcher, not by the caller), or nullptr when refused.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(void* owner);
    // The node's listeners and, when `recursive`, those of all its descendants.
    void removeEventListenersForTarget(Node* node, bool recursive);
    // Every listener of one kind, e.g. all keyboard listeners.
    void removeEventListenersForType(Event::Type type);
    void removeAllEventListeners();
    // Affects the listeners the owner has now.
    void pauseEventListenersForTarget(void* owner);
    void resumeEventListenersForTarget(void* owner);

    // Calls every enabled, unpaused listener for the event's id until one
    // stops its propagation. A touch event goes touch by touch: a touch that
    // begins is offered to each one-by-one listener until a swallowing one
    // claims it; its later phases go to the listeners that claimed it, in the
    // same order, until a swallowing one. The event stays owned by the caller.
    void dispatchEvent(Event* event);
    // Dispatches an `EventCustom` named `eventName` carrying `userData`.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
    bool addListener(EventListener* listener, void* owner, int priority, Node* node);
    void insertListener(EventListener* listener);
    bool isCallable(const EventListener* listener, const Event* event) const;
    // The listeners that may hear the event: for a touch past its start, those holding it.
    std::vector<EventListener*> candidates(const Event* event, const std::vector<EventListener*>& list) const;
    // In calling order, the scene-graph ones sorted by the tree as it is now.
    std::vector<EventListener*> orderedListeners(std::vector<EventListener*> listeners) const;
    void dispatchTouchEvent(EventTouch* event, const std::vector<EventListener*>& listeners);
    void unregister(EventListener* listener);
    void forEachListener(const std::function<void(EventListener*)>& action);
    void applyPendingChanges();

    // Per listener id, sorted by priority; removed listeners stay until no
    // dispatch is running.
    std::unordered_map<std::string, std::vector<EventListener*>> _listeners;
    std::vector<EventListener*> _added;
    int _dispatching = 0;
    bool _hasRemoved = false;
};

} // namespace engine
