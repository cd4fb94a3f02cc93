/*
 * Stores and removes entries by key path. The typed overloads turn their argument into an engine
 * value, long, float and double by way of text, and end in the first set, which walks to the
 * parent level and assigns the last key. clear finds the parent through ValueGetter instead and
 * erases the last key there.
 */
#include "social/utils/ValueSetter.h"

#include "social/utils/StringUtils.h"
#include "social/utils/ValueGetter.h"

#include <vector>

namespace vorn {
namespace utils {

void ValueSetter::set(engine::Value& root, const std::string& path, const engine::Value& value) {
    const std::vector<std::string> keys = StringUtils::split(path, "/");
    engine::Value* current = &root;
    // Stops before the last key: "a/b/c" descends into "a" and "b", leaving "c" for the
    // assignment. split gives at least one key, so keys.back() exists.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        current = &current->asValueMap()[keys[i]];
    }
    // A copy first: `value` may live inside the entry it replaces.
    engine::Value copy = value;
    current->asValueMap()[keys.back()] = std::move(copy);
}

void ValueSetter::set(engine::Value& root, const std::string& path, int value) {
    set(root, path, engine::Value(value));
}

void ValueSetter::set(engine::Value& root, const std::string& path, bool value) {
    set(root, path, engine::Value(value));
}

void ValueSetter::set(engine::Value& root, const std::string& path, const std::string& value) {
    set(root, path, engine::Value(value));
}

// Without this overload a string literal would choose the bool one, as pointer to bool is a
// standard conversion and std::string a user-defined one.
void ValueSetter::set(engine::Value& root, const std::string& path, const char* value) {
    set(root, path, engine::Value(value));
}

void ValueSetter::set(engine::Value& root, const std::string& path, long value) {
    set(root, path, StringUtils::toString(value));
}

void ValueSetter::set(engine::Value& root, const std::string& path, float value) {
    set(root, path, StringUtils::toString(value));
}

void ValueSetter::set(engine::Value& root, const std::string& path, double value) {
    set(root, path, StringUtils::toString(value));
}

void ValueSetter::clear(engine::Value& root, const std::string& path) {
    // For "a" no keys remain after pop_back and the lookup gives the root itself, so top-level
    // entries are erased too.
    std::vector<std::string> keys = StringUtils::split(path, "/");
    const std::string last = keys.back();
    keys.pop_back();
    // A lookup never makes levels. The parent lies inside `root`, ours to
    // change; the shared null it gives otherwise is never a map.
    const engine::Value& parent = ValueGetter::get(root, keys);
    if (parent.getType() == engine::Value::Type::MAP) {
        const_cast<engine::Value&>(parent).asValueMap().erase(last);
    }
}

} // namespace utils
} // namespace vorn
