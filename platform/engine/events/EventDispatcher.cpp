#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    return addEventListenerWithOwner(listener, nullptr, priority);
}

bool EventDispatcher::addEventListenerWithOwner(EventListener* listener, void* owner, int priority) {
    if (!listener || !listener->checkAvailable() || listener->isRegistered() || priority == 0) {
        log("events", "listener refused: it must be complete, not yet added, and have a non-zero priority");
        return false;
    }
    listener->retain();
    listener->_registered = true;
    listener->_fixedPriority = priority;
    listener->_owner = owner;
    listener->_paused = false;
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
    return listener && addEventListenerWithFixedPriority(listener, 1) ? listener : nullptr;
}

void EventDispatcher::insertListener(EventListener* listener) {
    auto& list = _listeners[listener->getListenerID()];
    auto position = std::upper_bound(list.begin(), list.end(), listener->getFixedPriority(),
                                     [](int priority, const EventListener* other) {
                                         return priority < other->getFixedPriority();
                                     });
    list.insert(position, listener);
    listener->_inList = true;
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    _hasRemoved = true;
}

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
        applyPendingChanges();
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    forEachListener([&](EventListener* listener) {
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

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) {
        return;
    }
    auto found = _listeners.find(event->getListenerID());
    if (found == _listeners.end()) {
        return;
    }
    // The list neither grows nor shrinks while any dispatch runs.
    const std::vector<EventListener*>& list = found->second;
    ++_dispatching;
    for (EventListener* listener : list) {
        if (listener->isRegistered() && !listener->_pendingAdd && listener->isEnabled() && !listener->isPaused()) {
            listener->_onEvent(event);
            if (event->isStopped()) {
                break;
            }
        }
    }
    --_dispatching;
    applyPendingChanges();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::applyPendingChanges() {
    if (_dispatching > 0) {
        return;
    }
    std::vector<EventListener*> released;
    if (_hasRemoved) {
        _hasRemoved = false;
        for (auto entry = _listeners.begin(); entry != _listeners.end();) {
            auto& list = entry->second;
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
            released.push_back(listener);
        }
        if (listener->isRegistered()) {
            insertListener(listener);
        } else {
            released.push_back(listener);
        }
    }
    // Last: a listener's destructor may call back into the dispatcher.
    for (EventListener* listener : released) {
        listener->release();
    }
}

} // namespace engine
