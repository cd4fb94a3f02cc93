#pragma once

#include <string>
#include <variant>

namespace engine {

class Ref;

// What a notification carries: nothing, an integer (64 bits, so an amount
// of coins goes whole), a reference-counted object or a text. The kind is
// explicit, so a small integer is never read as an object. A payload holding an object holds one reference to it for
// as long as the payload (or a copy) lives.
class NotificationPayload {
public:
    NotificationPayload() = default;
    explicit NotificationPayload(int value) : _value(static_cast<long long>(value)) {}
    explicit NotificationPayload(long long value) : _value(value) {}
    // A null object makes an empty payload.
    explicit NotificationPayload(Ref* object);
    explicit NotificationPayload(std::string text) : _value(std::move(text)) {}
    NotificationPayload(const NotificationPayload& other);
    NotificationPayload& operator=(const NotificationPayload& other);
    ~NotificationPayload();

    bool isEmpty() const { return std::holds_alternative<std::monostate>(_value); }
    bool isInt() const { return std::holds_alternative<long long>(_value); }
    bool isObject() const { return std::holds_alternative<Ref*>(_value); }
    bool isText() const { return std::holds_alternative<std::string>(_value); }

    // Each returns its kind's value, or 0 / nullptr / "" for another kind.
    // An integer beyond the range of int stops at its end in asInt.
    int asInt() const;
    long long asLongLong() const;
    Ref* asObject() const;
    const std::string& asText() const;

private:
    void retainObject() const;

    std::variant<std::monostate, long long, Ref*, std::string> _value;
};

} // namespace engine
