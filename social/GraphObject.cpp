/*
 * Gives typed access by path to one wrapped engine value. Reads go through ValueGetter and writes
 * through ValueSetter, both working on _value, so the class itself keeps no other state. The
 * factories hand their starting value to wrap, which calls init on a new object and autoreleases
 * it.
 */
#include "social/GraphObject.h"

#include "social/utils/ValueGetter.h"
#include "social/utils/ValueSetter.h"

namespace vorn {
namespace facebook {

using utils::ValueGetter;
using utils::ValueSetter;

GraphObject::GraphObject() : _value(engine::ValueMap()) {}

GraphObject::~GraphObject() = default;

bool GraphObject::init(const engine::Value& value) {
    _value = value;
    return true;
}

GraphObject* GraphObject::create(const engine::Value& value) {
    return wrap<GraphObject>(value);
}

GraphObject* GraphObject::createForPost() {
    return wrap<GraphObject>(engine::Value(engine::ValueMap{{"fbsdk:create_object", engine::Value(1)}}));
}

// The result may refer into the wrapped value, so copy it if it has to outlast a later set, clear
// or init.
const engine::Value& GraphObject::get(const std::string& path) const {
    return ValueGetter::get(_value, path);
}

// A key that is present but holds a null value counts as missing, just like a path that does not
// resolve.
bool GraphObject::hasProperty(const std::string& path) const {
    return !get(path).isNull();
}

bool GraphObject::getBool(const std::string& path) const {
    return ValueGetter::getBool(_value, path);
}

int GraphObject::getInt(const std::string& path) const {
    return ValueGetter::getInt(_value, path);
}

float GraphObject::getFloat(const std::string& path) const {
    return ValueGetter::getFloat(_value, path);
}

double GraphObject::getDouble(const std::string& path) const {
    return ValueGetter::getDouble(_value, path);
}

std::string GraphObject::getString(const std::string& path) const {
    return ValueGetter::getString(_value, path);
}

long GraphObject::getLong(const std::string& path) const {
    return ValueGetter::getLong(_value, path);
}

void GraphObject::set(const std::string& path, int value) {
    ValueSetter::set(_value, path, value);
}

void GraphObject::set(const std::string& path, bool value) {
    ValueSetter::set(_value, path, value);
}

void GraphObject::set(const std::string& path, long value) {
    ValueSetter::set(_value, path, value);
}

void GraphObject::set(const std::string& path, const std::string& value) {
    ValueSetter::set(_value, path, value);
}

// Needed beside the std::string overload: without it a string literal would pick the bool
// overload, since pointer to bool is a built-in conversion and wins over building a std::string.
void GraphObject::set(const std::string& path, const char* value) {
    ValueSetter::set(_value, path, value);
}

void GraphObject::set(const std::string& path, const engine::Value& value) {
    ValueSetter::set(_value, path, value);
}

void GraphObject::clear(const std::string& path) {
    ValueSetter::clear(_value, path);
}

std::vector<std::string> GraphObject::getStringList(const std::string& path) const {
    std::vector<std::string> texts;
    for (const engine::Value& element : get(path).asValueVector()) {
        texts.push_back(element.asString());
    }
    return texts;
}

// Replaces the list as a whole and keeps its order: "12", "34" becomes a vector of two text
// values. An empty list is passed on as an empty vector, not as a clear.
void GraphObject::setStringList(const std::string& path, const std::vector<std::string>& texts) {
    engine::ValueVector list;
    for (const std::string& text : texts) {
        list.emplace_back(text);
    }
    set(path, engine::Value(std::move(list)));
}

} // namespace facebook
} // namespace vorn
