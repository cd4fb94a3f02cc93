#pragma once

#include "engine/base/Value.h"

#include <string>

namespace vorn {
namespace utils {

// Writes nested maps by "/"-separated key paths, making the missing levels.
// The root, and every level on the way that is not a map, becomes a map
// (what was there is replaced).
class ValueSetter {
public:
    static void set(engine::Value& root, const std::string& path, const engine::Value& value);
    static void set(engine::Value& root, const std::string& path, int value);
    static void set(engine::Value& root, const std::string& path, bool value);
    static void set(engine::Value& root, const std::string& path, const std::string& value);
    static void set(engine::Value& root, const std::string& path, const char* value);
    // Numbers that the engine value cannot hold exactly (long) or that are
    // read back as text go in as StringUtils::toString text, not numbers.
    static void set(engine::Value& root, const std::string& path, long value);
    static void set(engine::Value& root, const std::string& path, float value);
    static void set(engine::Value& root, const std::string& path, double value);

    // Removes the entry at the path when there is one; the maps on the way
    // stay, even empty.
    static void clear(engine::Value& root, const std::string& path);
};

} // namespace utils
} // namespace vorn
