/*
 * Keeps the reference count right for payloads that hold an object: construction and copying take
 * a reference, destruction gives it back and assignment does both. These steps go through
 * asObject, which yields nullptr for the other kinds, so integers and texts pass through
 * untouched.
 */
#include "engine/events/NotificationPayload.h"

#include "engine/base/Ref.h"

#include <algorithm>
#include <climits>

namespace engine {

NotificationPayload::NotificationPayload(Ref* object) {
    if (object) {
        _value = object;
        retainObject();
    }
}

NotificationPayload::NotificationPayload(const NotificationPayload& other) : _value(other._value) {
    retainObject();
}

NotificationPayload& NotificationPayload::operator=(const NotificationPayload& other) {
    if (this != &other) {
        // Retain before releasing: both may hold the same object.
        other.retainObject();
        // Has to come before `_value` is overwritten, while the old object can still be reached.
        if (Ref* held = asObject()) {
            held->release();
        }
        _value = other._value;
    }
    return *this;
}

NotificationPayload::~NotificationPayload() {
    if (Ref* held = asObject()) {
        held->release();
    }
}

void NotificationPayload::retainObject() const {
    if (Ref* held = asObject()) {
        held->retain();
    }
}

int NotificationPayload::asInt() const {
    // Clamps before narrowing: 3000000000 comes out as 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<long long>(asLongLong(), INT_MIN, INT_MAX));
}

long long NotificationPayload::asLongLong() const {
    const long long* value = std::get_if<long long>(&_value);
    return value ? *value : 0;
}

Ref* NotificationPayload::asObject() const {
    Ref* const* value = std::get_if<Ref*>(&_value);
    return value ? *value : nullptr;
}

const std::string& NotificationPayload::asText() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kEmpty;
    const std::string* value = std::get_if<std::string>(&_value);
    return value ? *value : kEmpty;
}

} // namespace engine
