#pragma once

namespace engine {

// Ends a `create` function: hands a successfully initialised object to the
// autorelease pool, or releases the new object when its `init` failed.
// Returns the autoreleased object or nullptr.
template <class T>
T* autoreleasedOrNull(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
