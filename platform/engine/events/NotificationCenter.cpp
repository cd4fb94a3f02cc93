/*
 * Keeps a list of observers for each name and runs their handlers in order when that name is
 * posted. Removing an observer only marks it; dropRetired erases the marked ones once no post is
 * running, because a handler may add, remove or post while the lists are being walked. The
 * `_posting` depth and the `_hasRetired` flag decide when that cleanup happens.
 */
#include "engine/events/NotificationCenter.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {
NotificationCenter* s_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!s_center) {
        s_center = new NotificationCenter();
    }
    return s_center;
}

void NotificationCenter::destroyInstance() {
    delete s_center;
    s_center = nullptr;
}

NotificationCenter::NotificationCenter() = default;

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name) {
    if (!target || !handler || name.empty()) {
        log("notifications", "observer for '%s' refused: it needs a target, a handler and a name", name.c_str());
        return;
    }
    auto& observers = _observers[name];
    // Retiring the old entry instead of overwriting it moves the target to the end of the order:
    // after adding A, B and A again, B is called before A.
    retire(observers, target);
    // Each observer has its own allocation, so the one whose handler is running stays put when
    // that handler adds another and the vector grows.
    observers.push_back(std::make_unique<Observer>(Observer{target, std::move(handler)}));
    // Must follow the push: if the target was the sole observer, dropping first would erase the
    // emptied map entry and leave `observers` dangling.
    dropRetired();
}

// Stops at the first match, since addObserver leaves at most one live entry per target and name.
bool NotificationCenter::retire(std::vector<std::unique_ptr<Observer>>& observers, Ref* target) {
    for (auto& observer : observers) {
        if (!observer->removed && observer->target == target) {
            observer->removed = true;
            _hasRetired = true;
            return true;
        }
    }
    return false;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto found = _observers.find(name);
    if (found != _observers.end() && retire(found->second, target)) {
        dropRetired();
    }
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto& entry : _observers) {
        removed += retire(entry.second, target) ? 1 : 0;
    }
    // Waits until the loop is over, because dropping can erase map entries and would break the
    // iteration.
    dropRetired();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) {
    post(name, NotificationPayload());
}

void NotificationCenter::postNotification(const std::string& name, int value) {
    post(name, NotificationPayload(value));
}

void NotificationCenter::postNotification(const std::string& name, long long value) {
    post(name, NotificationPayload(value));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    post(name, NotificationPayload(object));
}

void NotificationCenter::postNotification(const std::string& name, const std::string& text) {
    post(name, NotificationPayload(text));
}

void NotificationCenter::post(const std::string& name, const NotificationPayload& payload) {
    auto found = _observers.find(name);
    if (found == _observers.end()) {
        return;
    }
    // Observers added from here on are appended past `count`; retired ones
    // stay in place until no post runs, so indices hold.
    auto& observers = found->second;
    const size_t count = observers.size();
    ++_posting;
    for (size_t i = 0; i < count; ++i) {
        Observer& observer = *observers[i];
        if (!observer.removed) {
            observer.handler(payload);
        }
    }
    --_posting;
    // In a nested post the depth is still above 0 here, so the outermost post does the erasing.
    dropRetired();
}

void NotificationCenter::dropRetired() {
    if (_posting > 0 || !_hasRetired) {
        return;
    }
    _hasRetired = false;
    for (auto entry = _observers.begin(); entry != _observers.end();) {
        auto& observers = entry->second;
        observers.erase(std::remove_if(observers.begin(), observers.end(),
                                       [](const auto& observer) { return observer->removed; }),
                        observers.end());
        entry = observers.empty() ? _observers.erase(entry) : std::next(entry);
    }
}

} // namespace engine
