#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

// An event named by the game; listeners for that name receive it.
// Subclass it to carry more than the untyped user data.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName);

    const std::string& getEventName() const { return _eventName; }
    const std::string& getListenerID() const override { return _eventName; }

    // Not owned: the dispatching code keeps the data alive while it dispatches.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

} // namespace engine
