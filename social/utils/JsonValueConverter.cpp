/*
 * Turns a stream of JSON events into one value tree using a stack of open containers. Non-null
 * scalars, keys and finished inner containers go through deliver, which places them in the top
 * container; starting an object or array pushes, ending an inner one pops it and delivers it to
 * its parent. In a map item, count is even when a name is due and odd when its value is due. The
 * root stays on the stack, where getValue finds it.
 */
#include "social/utils/JsonValueConverter.h"

#include <rapidjson/rapidjson.h>

#include <climits>
#include <utility>

namespace vorn {
namespace utils {

namespace {

// 2147483647 stays an int; 2147483648 becomes the text "2147483648".
engine::Value wholeNumber(int64_t number) {
    if (number >= INT_MIN && number <= INT_MAX) {
        return engine::Value(static_cast<int>(number));
    }
    return engine::Value(std::to_string(number));
}

engine::Value wholeNumber(uint64_t number) {
    if (number <= static_cast<uint64_t>(INT_MAX)) {
        return engine::Value(static_cast<int>(number));
    }
    return engine::Value(std::to_string(number));
}

} // namespace

// Delivers nothing, but in a map it still advances count past the value; otherwise the next name
// would be stored as this member's value.
bool JsonValueConverter::Null() {
    if (_stack.empty()) {
        return false;
    }
    StackItem& top = _stack.back();
    if (top.value.getType() == engine::Value::Type::MAP && top.count % 2 == 1) {
        ++top.count;
    }
    return true;
}

bool JsonValueConverter::Bool(bool b) {
    return deliver(engine::Value(b));
}

bool JsonValueConverter::Int(int i) {
    return deliver(engine::Value(i));
}

bool JsonValueConverter::Uint(unsigned u) {
    return deliver(wholeNumber(static_cast<uint64_t>(u)));
}

bool JsonValueConverter::Int64(int64_t i) {
    return deliver(wholeNumber(i));
}

bool JsonValueConverter::Uint64(uint64_t u) {
    return deliver(wholeNumber(u));
}

bool JsonValueConverter::Double(double d) {
    return deliver(engine::Value(d));
}

bool JsonValueConverter::RawNumber(const char* str, rapidjson::SizeType length, bool copy) {
    return String(str, length, copy);
}

bool JsonValueConverter::String(const char* str, rapidjson::SizeType length, bool) {
    return deliver(engine::Value(std::string(str, length)));
}

bool JsonValueConverter::Key(const char* str, rapidjson::SizeType length, bool copy) {
    return String(str, length, copy);
}

bool JsonValueConverter::StartObject() {
    return push(engine::Value(engine::ValueMap()));
}

bool JsonValueConverter::EndObject(rapidjson::SizeType) {
    return pop();
}

bool JsonValueConverter::StartArray() {
    return push(engine::Value(engine::ValueVector()));
}

bool JsonValueConverter::EndArray(rapidjson::SizeType) {
    return pop();
}

engine::Value& JsonValueConverter::getValue() {
    return _stack.empty() ? _none : _stack.front().value;
}

bool JsonValueConverter::push(engine::Value container) {
    // The root counts as a level, so 256 nested containers pass and the 257th is refused.
    if (_stack.size() >= static_cast<size_t>(kMaxDepth)) {
        return false;
    }
    _stack.push_back(StackItem{std::move(container), std::string(), 0});
    return true;
}

bool JsonValueConverter::pop() {
    // The root has no parent to go to and must remain for getValue.
    if (_stack.size() <= 1) {
        return true;
    }
    // Moved out before pop_back destroys the item that holds it.
    engine::Value finished = std::move(_stack.back().value);
    _stack.pop_back();
    return deliver(std::move(finished));
}

bool JsonValueConverter::deliver(engine::Value value) {
    if (_stack.empty()) {
        return false;
    }
    StackItem& top = _stack.back();
    if (top.value.getType() == engine::Value::Type::VECTOR) {
        top.value.asValueVector().push_back(std::move(value));
        return true;
    }
    if (top.count % 2 == 1) {
        // Uses the name kept by an earlier call; a repeated name overwrites the earlier value.
        top.value.asValueMap()[top.key] = std::move(value);
    } else {
        top.key = value.asString();
    }
    ++top.count;
    return true;
}

} // namespace utils
} // namespace vorn
