#pragma once

#include <memory>

namespace slots_kelvo {

// A shared reference to `object` for a callback that may come after its
// node has left the scene: the object is retained now and released when the
// last copy goes, so the callback never meets a freed object.
template <class T>
std::shared_ptr<T> keepAlive(T* object) {
    object->retain();
    return std::shared_ptr<T>(object, [](T* held) { held->release(); });
}

} // namespace slots_kelvo
