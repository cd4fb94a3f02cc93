/*
 * Carries an error code inside an event's user-data pointer, so nothing is allocated or freed.
 */
#include "social/FetchEvent.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"

#include <cstdint>

namespace vorn {
namespace facebook {

void FetchEvent::dispatch(const std::string& name, int error) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        name, reinterpret_cast<void*>(static_cast<intptr_t>(error)));
}

// The pointer is a number, never an address to follow: error 0 arrives as a null pointer.
int FetchEvent::errorCode(const engine::EventCustom* event) {
    return static_cast<int>(reinterpret_cast<intptr_t>(event->getUserData()));
}

} // namespace facebook
} // namespace vorn
