#pragma once

#include "engine/base/Value.h"

#include <string>
#include <vector>

namespace vorn {
namespace utils {

// Reads nested maps by "/"-separated key paths. A path through anything but
// a map, or through a missing key, resolves to NonConstNull. Keys are exact
// byte strings; "" is the one empty key.
class ValueGetter {
public:
    // The shared null value every unresolved lookup returns. Read-only.
    static const engine::Value NonConstNull;

    // Points into `root`: valid until root changes.
    static const engine::Value& get(const engine::Value& root, const std::string& path);
    // No keys give the root itself.
    static const engine::Value& get(const engine::Value& root, const std::vector<std::string>& keys);

    // The value's own conversions; null gives false, 0, 0.0 or "".
    static bool getBool(const engine::Value& root, const std::string& path);
    static int getInt(const engine::Value& root, const std::string& path);
    static float getFloat(const engine::Value& root, const std::string& path);
    static double getDouble(const engine::Value& root, const std::string& path);
    static std::string getString(const engine::Value& root, const std::string& path);
    // The value's text read as atol reads it (longs are stored as text);
    // clamped to the long range instead of overflowing.
    static long getLong(const engine::Value& root, const std::string& path);
};

} // namespace utils
} // namespace vorn
