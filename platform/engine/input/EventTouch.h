#pragma once

#include "engine/events/Event.h"

#include <vector>

namespace engine {

class Touch;

// A change of one or more touches, all in the same phase.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    // The touches are not retained: the dispatching code keeps them alive.
    EventTouch(EventCode code, std::vector<Touch*> touches);

    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    const std::string& getListenerID() const override;

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

} // namespace engine
