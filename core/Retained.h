#pragma once

#include <memory>

namespace slots_kelvo {

// Holds one reference on `object` for as long as the handle (or a copy of
// it) lives, so a deferred step never reads a released record; a null
// object gives an empty handle.
template <class T>
std::shared_ptr<T> retained(T* object) {
    if (object) {
        object->retain();
    }
    return std::shared_ptr<T>(object, [](T* held) {
        if (held) {
            held->release();
        }
    });
}

} // namespace slots_kelvo
