#pragma once

#include "core/Value.h"

#include <string>

namespace slots_kelvo {

// The value under `key`, or the null value when the map has none: reading a
// reply never inserts keys into it, and an absent key converts to 0, false
// or the empty text.
inline const Value& valueForKey(const ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? Value::Null : found->second;
}

// The value under `key`, or null when the map has none: for replies whose
// absent keys leave what they feed unchanged.
inline const Value* findValue(const ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace slots_kelvo
