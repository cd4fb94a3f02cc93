/*
 * Ties key events to the keyboard listeners by reporting their listener ID.
 */
#include "engine/input/EventKeyboard.h"

#include "engine/input/EventListenerKeyboard.h"

namespace engine {

const std::string& EventKeyboard::getListenerID() const {
    return EventListenerKeyboard::LISTENER_ID;
}

} // namespace engine
