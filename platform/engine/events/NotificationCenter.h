#pragma once

#include "engine/events/NotificationPayload.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Named broadcasts to observers, called synchronously in the order they
// were added. A target observes a name at most once; adding it again
// replaces the handler. Targets are not retained: a target removes its
// observers before it dies. Observers added during a post are not called by
// it; removed ones are not called again. Engine thread only.
class NotificationCenter {
public:
    using Handler = std::function<void(const NotificationPayload&)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Refuses a null target, empty name or empty handler.
    void addObserver(Ref* target, Handler handler, const std::string& name);
    template <typename T>
    void addObserver(T* target, void (T::*handler)(const NotificationPayload&), const std::string& name) {
        if (handler) {
            addObserver(target, [target, handler](const NotificationPayload& payload) { (target->*handler)(payload); },
                        name);
        } else {
            addObserver(target, Handler(), name);
        }
    }
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);

    void postNotification(const std::string& name);
    void postNotification(const std::string& name, int value);
    void postNotification(const std::string& name, long long value);
    // The object is held until the post returns.
    void postNotification(const std::string& name, Ref* object);
    void postNotification(const std::string& name, const std::string& text);

private:
    struct Observer {
        Ref* target;
        Handler handler;
        bool removed = false;
    };

    NotificationCenter();
    ~NotificationCenter();
    void post(const std::string& name, const NotificationPayload& payload);
    bool retire(std::vector<std::unique_ptr<Observer>>& observers, Ref* target);
    void dropRetired();

    std::unordered_map<std::string, std::vector<std::unique_ptr<Observer>>> _observers;
    int _posting = 0;
    bool _hasRetired = false;
};

} // namespace engine
