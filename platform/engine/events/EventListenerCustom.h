#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    // Returns an autoreleased listener, or nullptr for an empty name or no callback.
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);

protected:
    EventListenerCustom() = default;
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);

private:
    std::function<void(EventCustom*)> _onCustomEvent;
};

} // namespace engine
