#pragma once

#include "engine/base/Vector.h"

#include <functional>
#include <memory>

namespace vorn {
namespace facebook {

// Keeps a started request or dialog alive until its platform reply: the
// object joins an in-flight list, and the reply runs through a wrapper that
// calls the caller's callback once, then takes the object off the list.
class InFlight {
public:
    // Adds `object` to `list` and returns the callback to install on it in
    // place of `callback` (which may be empty). Replies after the first are
    // ignored.
    template <class T, class... Args>
    static std::function<void(Args...)> keepUntilReply(T* object, engine::Vector<T*>& list,
                                                       std::function<void(Args...)> callback) {
        list.pushBack(object);
        auto delivered = std::make_shared<bool>(false);
        return [object, &list, callback = std::move(callback), delivered](Args... args) {
            if (*delivered) {
                return;
            }
            *delivered = true;
            if (callback) {
                callback(args...);
            }
            // Freed at the end of the frame, not now: the reply may be
            // running on a copy kept by the object's own platform part.
            object->retain();
            object->autorelease();
            list.eraseObject(object);
        };
    }
};

} // namespace facebook
} // namespace vorn
