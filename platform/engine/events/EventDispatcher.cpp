/*
 * Keeps listeners in lists keyed by listener ID and hands each event synchronously to those that
 * match. Adding takes one reference per listener; removing only marks it, and
 * applyPendingChanges() later edits the lists and gives the references back. While a dispatch
 * runs, adds and removals wait until the outermost one ends, so handlers may change listeners
 * freely. For each dispatch the matching list is copied, narrowed to claim holders for a touch
 * already begun, and its node-bound part is sorted by draw order. Touch events then go touch by
 * touch through the claim logic, other events straight down the list.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    return addEventListenerWithOwner(listener, nullptr, priority);
}

bool EventDispatcher::addEventListenerWithOwner(EventListener* listener, void* owner, int priority) {
    // Priority 0 marks a listener that has a node: orderedListeners() dereferences the node of
    // every such listener, so one without a node must not get in.
    if (priority == 0) {
        log("events", "listener refused: priority 0 is kept for listeners bound to a node");
        return false;
    }
    return addListener(listener, owner, priority, nullptr);
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("events", "listener refused: scene-graph priority needs a node");
        return false;
    }
    // The node is also stored as the owner, so the per-target remove, pause and resume calls find
    // this listener.
    return addListener(listener, node, 0, node);
}

// Common end of every add. A listener removed during a dispatch counts as unregistered at once, so
// it may be added again before its old list place is gone; applyPendingChanges() sorts that out.
bool EventDispatcher::addListener(EventListener* listener, void* owner, int priority, Node* node) {
    if (!listener || !listener->checkAvailable() || listener->isRegistered()) {
        log("events", "listener refused: it must have its callbacks and not be added yet");
        return false;
    }
    listener->retain();
    listener->_registered = true;
    listener->_fixedPriority = priority;
    listener->_owner = owner;
    // Neither owner nor node is retained here, yet ordering reads the node, so a node must not die
    // with its listener still added.
    listener->_associatedNode = node;
    // A node outside the running scene resumes its listeners when it enters.
    listener->_paused = node && !node->isRunning();
    // A listener added by a handler stays out of the lists until the outermost dispatch ends, so
    // it does not hear the event being delivered.
    if (_dispatching > 0) {
        listener->_pendingAdd = true;
        _added.push_back(listener);
    } else {
        insertListener(listener);
    }
    return true;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places it after the node-bound listeners of the same ID. The pointer returned
    // comes without a reference for the caller.
    return listener && addEventListenerWithFixedPriority(listener, 1) ? listener : nullptr;
}

void EventDispatcher::insertListener(EventListener* listener) {
    auto& list = _listeners[listener->getListenerID()];
    // The list stays sorted by ascending priority, and upper_bound puts equals behind those
    // already there: adding 0 to -1, 0, 2 gives -1, 0, 0, 2 with the new one third.
    auto position = std::upper_bound(list.begin(), list.end(), listener->getFixedPriority(),
                                     [](int priority, const EventListener* other) {
                                         return priority < other->getFixedPriority();
                                     });
    list.insert(position, listener);
    listener->_inList = true;
}

// Only marks the listener; its list place and reference stay until applyPendingChanges(), which
// every caller must run afterwards.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    _hasRemoved = true;
}

// Visits listed and waiting listeners alike. The action may change flags but must not add or
// release listeners, as that would disturb the loops.
void EventDispatcher::forEachListener(const std::function<void(EventListener*)>& action) {
    for (auto& entry : _listeners) {
        for (EventListener* listener : entry.second) {
            action(listener);
        }
    }
    for (EventListener* listener : _added) {
        action(listener);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->isRegistered()) {
        unregister(listener);
        // May release the last reference, so the listener must not be touched after this.
        applyPendingChanges();
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    forEachListener([&](EventListener* listener) {
        // Matches by ID alone, so a listener of another type that uses this ID goes too.
        if (listener->isRegistered() && listener->getListenerID() == eventName) {
            unregister(listener);
        }
    });
    applyPendingChanges();
}

void EventDispatcher::removeEventListenersForTarget(void* owner) {
    if (!owner) {
        return;
    }
    forEachListener([&](EventListener* listener) {
        if (listener->isRegistered() && listener->getOwner() == owner) {
            unregister(listener);
        }
    });
    applyPendingChanges();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    // The cast selects the void* overload and gives the same address that was stored as owner when
    // the node was bound.
    removeEventListenersForTarget(static_cast<void*>(node));
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeEventListenersForType(Event::Type type) {
    forEachListener([&](EventListener* listener) {
        if (listener->isRegistered() && listener->getType() == type) {
            unregister(listener);
        }
    });
    applyPendingChanges();
}

void EventDispatcher::removeAllEventListeners() {
    forEachListener([&](EventListener* listener) {
        if (listener->isRegistered()) {
            unregister(listener);
        }
    });
    applyPendingChanges();
}

void EventDispatcher::pauseEventListenersForTarget(void* owner) {
    forEachListener([&](EventListener* listener) {
        // Listeners without an owner store null, so a null argument must match nothing rather than
        // all of them.
        if (owner && listener->getOwner() == owner) {
            listener->_paused = true;
        }
    });
}

void EventDispatcher::resumeEventListenersForTarget(void* owner) {
    forEachListener([&](EventListener* listener) {
        if (owner && listener->getOwner() == owner) {
            listener->_paused = false;
        }
    });
}

// Asked right before each call, so a listener that an earlier handler removed, disabled or paused
// is skipped within the same dispatch.
bool EventDispatcher::isCallable(const EventListener* listener, const Event* event) const {
    // The type check keeps a custom listener that shares an engine id from a cast it cannot take.
    return listener->isRegistered() && !listener->_pendingAdd && listener->isEnabled() && !listener->isPaused() &&
           listener->getType() == event->getType();
}

std::vector<EventListener*> EventDispatcher::candidates(const Event* event,
                                                       const std::vector<EventListener*>& list) const {
    auto* touchEvent = event->getType() == Event::Type::TOUCH ? static_cast<const EventTouch*>(event) : nullptr;
    if (!touchEvent || touchEvent->getEventCode() == EventTouch::EventCode::BEGAN) {
        return list;
    }
    // A touch that has begun only goes to the listeners holding it.
    std::vector<EventListener*> holders;
    for (EventListener* listener : list) {
        if (listener->getType() != Event::Type::TOUCH) {
            continue;
        }
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        for (Touch* touch : touchEvent->getTouches()) {
            if (touchListener->hasClaimed(touch)) {
                holders.push_back(listener);
                // One entry is enough even if the listener holds several touches, since the
                // dispatch loops over the touches itself.
                break;
            }
        }
    }
    return holders;
}

// Reorders only the priority 0 stretch and relies on the input being sorted: with -1, 0, 0, 2 just
// the middle two can change places.
std::vector<EventListener*> EventDispatcher::orderedListeners(std::vector<EventListener*> ordered) const {
    auto first = std::find_if(ordered.begin(), ordered.end(),
                              [](const EventListener* listener) { return listener->getFixedPriority() == 0; });
    auto last = std::find_if(first, ordered.end(),
                             [](const EventListener* listener) { return listener->getFixedPriority() != 0; });
    if (first == last) {
        return ordered;
    }
    // Draw order of the listeners' nodes, walked now because the tree
    // changes without telling the dispatcher.
    std::unordered_map<const Node*, size_t> drawIndex;
    std::vector<Node*> roots;
    for (auto it = first; it != last; ++it) {
        Node* node = (*it)->getAssociatedNode();
        // Index 0 remains for a node the walk does not reach; it then sorts behind reached nodes
        // of equal global Z, whose numbers start at 1.
        drawIndex.emplace(node, 0);
        while (node->getParent()) {
            node = node->getParent();
        }
        // Each tree is walked once, however many listeners it has; later roots get higher numbers
        // and so come earlier in the result.
        if (std::find(roots.begin(), roots.end(), node) == roots.end()) {
            roots.push_back(node);
        }
    }
    size_t drawn = 0;
    for (Node* root : roots) {
        // Hidden nodes included: whether a hidden node takes a touch is its own decision.
        root->visit(
            [&](Node* node, const AffineTransform&) {
                auto found = drawIndex.find(node);
                if (found != drawIndex.end()) {
                    found->second = ++drawn;
                }
            },
            AffineTransform::IDENTITY, true);
    }
    struct Keyed {
        float globalZ;
        size_t drawIndex;
        EventListener* listener;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(last - first));
    for (auto it = first; it != last; ++it) {
        const Node* node = (*it)->getAssociatedNode();
        keyed.push_back({node->getGlobalZOrder(), drawIndex.at(node), *it});
    }
    // Drawn last comes first; listeners of one node keep the order they were added in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Global Z outranks draw order: Z 1 with index 2 precedes Z 0 with index 9, while at equal
        // Z index 9 precedes index 2.
        return a.globalZ != b.globalZ ? a.globalZ > b.globalZ : a.drawIndex > b.drawIndex;
    });
    for (const Keyed& entry : keyed) {
        *first++ = entry.listener;
    }
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) {
        return;
    }
    auto found = _listeners.find(event->getListenerID());
    if (found == _listeners.end()) {
        return;
    }
    // The list neither grows nor shrinks while any dispatch runs; the ordered
    // copy only holds listeners the dispatcher keeps alive until then.
    const std::vector<EventListener*> listeners = orderedListeners(candidates(event, found->second));
    // A counter rather than a flag, because a handler may dispatch another event; the inner
    // dispatch must not apply changes while the outer one still uses its listeners.
    ++_dispatching;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event), listeners);
    } else {
        for (EventListener* listener : listeners) {
            if (isCallable(listener, event)) {
                event->_currentTarget = listener->getAssociatedNode();
                listener->_onEvent(event);
                if (event->isStopped()) {
                    break;
                }
            }
        }
    }
    --_dispatching;
    applyPendingChanges();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event, const std::vector<EventListener*>& listeners) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        for (EventListener* listener : listeners) {
            // Leaves only the inner loop, so the claim cleanup below still runs for this touch and
            // the remaining ones.
            if (event->isStopped()) {
                break;
            }
            if (!isCallable(listener, event)) {
                continue;
            }
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
            event->_currentTarget = listener->getAssociatedNode();
            bool handled = false;
            if (code == Code::BEGAN) {
                handled = touchListener->onTouchBegan(touch, event);
                if (handled) {
                    touchListener->claim(touch);
                }
            } else if (touchListener->hasClaimed(touch)) {
                handled = true;
                const auto& callback = code == Code::MOVED   ? touchListener->onTouchMoved
                                       : code == Code::ENDED ? touchListener->onTouchEnded
                                                             : touchListener->onTouchCancelled;
                if (code != Code::MOVED) {
                    // The claim is dropped before the callback, so the handler already sees the
                    // touch as no longer held.
                    touchListener->unclaim(touch);
                }
                if (callback) {
                    callback(touch, event);
                }
            }
            // Swallowing ends the round for this touch only; the event's next touch starts again
            // at the first listener.
            if (handled && touchListener->isSwallowTouches()) {
                break;
            }
        }
        if (code == Code::ENDED || code == Code::CANCELLED) {
            // Listeners that were disabled or paused meanwhile must not keep a touch that is going away.
            for (EventListener* listener : listeners) {
                // This loop does not go through isCallable(), so the cast needs its own type
                // check.
                if (listener->getType() == Event::Type::TOUCH) {
                    static_cast<EventListenerTouchOneByOne*>(listener)->unclaim(touch);
                }
            }
        }
    }
}

// The event lives on the stack and every handler has run by the time this returns, so handlers
// must not keep a pointer to it.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Does nothing inside a dispatch; the outermost one calls it again once its counter is back at 0.
// References are collected first and released when the lists are consistent.
void EventDispatcher::applyPendingChanges() {
    if (_dispatching > 0) {
        return;
    }
    std::vector<EventListener*> released;
    if (_hasRemoved) {
        _hasRemoved = false;
        for (auto entry = _listeners.begin(); entry != _listeners.end();) {
            auto& list = entry->second;
            // Keeps the removed pointers intact behind the kept ones so they can be released: A,
            // B, C with B removed becomes A, C, then B. Being stable, it preserves the priority
            // order.
            auto kept = std::stable_partition(list.begin(), list.end(),
                                              [](const EventListener* listener) { return listener->isRegistered(); });
            for (auto removed = kept; removed != list.end(); ++removed) {
                (*removed)->_inList = false;
                released.push_back(*removed);
            }
            list.erase(kept, list.end());
            entry = list.empty() ? _listeners.erase(entry) : std::next(entry);
        }
    }
    std::vector<EventListener*> added;
    added.swap(_added);
    for (EventListener* listener : added) {
        listener->_pendingAdd = false;
        if (listener->_inList) {
            // Removed and added again during the dispatch: drop the old place.
            auto& list = _listeners[listener->getListenerID()];
            list.erase(std::find(list.begin(), list.end(), listener));
            listener->_inList = false;
            // Two adds took two references, but only one place remains, so one reference is
            // returned.
            released.push_back(listener);
        }
        if (listener->isRegistered()) {
            insertListener(listener);
        } else {
            // Added and removed within the same dispatch: it never got a place, but the reference
            // taken by the add is still owed.
            released.push_back(listener);
        }
    }
    // Last: a listener's destructor may call back into the dispatcher.
    for (EventListener* listener : released) {
        listener->release();
    }
}

} // namespace engine
