/*
 * Carries touches of one phase to the dispatcher, which finds their listeners by the one-by-one
 * touch listener ID.
 */
#include "engine/input/EventTouch.h"

#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

EventTouch::EventTouch(EventCode code, std::vector<Touch*> touches)
    : Event(Type::TOUCH), _code(code), _touches(std::move(touches)) {}

const std::string& EventTouch::getListenerID() const {
    return EventListenerTouchOneByOne::LISTENER_ID;
}

} // namespace engine
