/*
 * Resolves a key path by following references through nested maps, without copying or creating
 * entries. The typed getters look up by path and then convert, so a missing entry converts like
 * null; getLong goes through the text form instead of asInt to reach numbers wider than an int.
 */
#include "social/utils/ValueGetter.h"

#include "social/utils/StringUtils.h"

#include "engine/base/NumberText.h"

#include <climits>

namespace vorn {
namespace utils {

const engine::Value ValueGetter::NonConstNull;

// An empty path splits into one empty key, so it looks up "" rather than giving the root.
const engine::Value& ValueGetter::get(const engine::Value& root, const std::string& path) {
    return get(root, StringUtils::split(path, "/"));
}

const engine::Value& ValueGetter::get(const engine::Value& root, const std::vector<std::string>& keys) {
    const engine::Value* current = &root;
    for (const std::string& key : keys) {
        // Checked before each step, so for "a/b" a text value at "a" ends the walk; the last value
        // reached may have any type.
        if (current->getType() != engine::Value::Type::MAP) {
            return NonConstNull;
        }
        const engine::ValueMap& map = current->asValueMap();
        auto found = map.find(key);
        if (found == map.end()) {
            return NonConstNull;
        }
        current = &found->second;
    }
    return *current;
}

bool ValueGetter::getBool(const engine::Value& root, const std::string& path) {
    return get(root, path).asBool();
}

int ValueGetter::getInt(const engine::Value& root, const std::string& path) {
    return get(root, path).asInt();
}

float ValueGetter::getFloat(const engine::Value& root, const std::string& path) {
    return get(root, path).asFloat();
}

double ValueGetter::getDouble(const engine::Value& root, const std::string& path) {
    return get(root, path).asDouble();
}

std::string ValueGetter::getString(const engine::Value& root, const std::string& path) {
    return get(root, path).asString();
}

long ValueGetter::getLong(const engine::Value& root, const std::string& path) {
    return static_cast<long>(engine::readClampedInteger(getString(root, path), LONG_MIN, LONG_MAX));
}

} // namespace utils
} // namespace vorn
