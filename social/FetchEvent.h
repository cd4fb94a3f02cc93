#pragma once

#include <string>

namespace engine {
class EventCustom;
}

namespace vorn {
namespace facebook {

// The custom events that end the library's fetches carry the fetch's error
// code (0 = success) as the value of their user-data pointer; listeners
// read it back with errorCode instead of casting.
class FetchEvent {
public:
    // Dispatches `name` through the director's event dispatcher.
    static void dispatch(const std::string& name, int error);
    static int errorCode(const engine::EventCustom* event);
};

} // namespace facebook
} // namespace vorn
