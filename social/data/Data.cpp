/*
 * Keeps a tree of values in memory and loads or writes it as a whole file. The constructors decide
 * where the tree starts, from a file, a given map or nothing; reads and changes then go by key
 * path through ValueGetter and ValueSetter and touch memory alone. Only the save methods write, so
 * changes made since the last save are lost with the object.
 */
#include "social/data/Data.h"

#include "social/utils/FileUtils.h"
#include "social/utils/ValueGetter.h"
#include "social/utils/ValueSetter.h"

#include "engine/storage/FileUtils.h"

#include <cstdio>

namespace vorn {
namespace data {

using utils::ValueGetter;
using utils::ValueSetter;

// Starts as a map, not as a null value, so save() has a map to write even when nothing was set.
Data::Data() : _value(engine::ValueMap()) {}

Data::Data(const std::string& path)
    : _path(path), _value(engine::FileUtils::getInstance()->getValueMapFromFile(path)) {}

Data::Data(const engine::ValueMap& map) : _value(map) {}

// The file wins as a whole and nothing is merged: with {a: 1} passed in and {b: 2} in the file,
// the store holds only b.
Data::Data(const engine::ValueMap& map, const std::string& path)
    : _path(path),
      _value(utils::FileUtils::isFileExist(path) ? engine::FileUtils::getInstance()->getValueMapFromFile(path)
                                                 : map) {}

Data::~Data() = default;

// Goes through the virtual save(path), so a subclass that overrides that one also catches this
// call.
bool Data::save() {
    return save(_path);
}

bool Data::save(const std::string& path) {
    // Also the outcome of save() on a store built without a path.
    if (path.empty()) {
        return false;
    }
    return engine::FileUtils::getInstance()->writeValueMapToFile(_value.asValueMap(), path);
}

void Data::set(const std::string& keyPath, const engine::Value& value) {
    ValueSetter::set(_value, keyPath, value);
}

// Hands out a reference, so copy the value before a set or clear that may replace or remove the
// entry.
const engine::Value& Data::get(const std::string& keyPath) const {
    return ValueGetter::get(_value, keyPath);
}

void Data::clear(const std::string& keyPath) {
    ValueSetter::clear(_value, keyPath);
}

int Data::getInt(const std::string& keyPath) const {
    return ValueGetter::getInt(_value, keyPath);
}

long Data::getLong(const std::string& keyPath) const {
    return ValueGetter::getLong(_value, keyPath);
}

float Data::getFloat(const std::string& keyPath) const {
    return ValueGetter::getFloat(_value, keyPath);
}

double Data::getDouble(const std::string& keyPath) const {
    return ValueGetter::getDouble(_value, keyPath);
}

std::string Data::getString(const std::string& keyPath) const {
    return ValueGetter::getString(_value, keyPath);
}

// This and the typed overloads below call ValueSetter directly, not the virtual set, so a subclass
// overriding that one does not see them. The typed getters likewise bypass the virtual get.
void Data::set(const std::string& keyPath, int value) {
    ValueSetter::set(_value, keyPath, value);
}

void Data::set(const std::string& keyPath, long value) {
    ValueSetter::set(_value, keyPath, value);
}

void Data::set(const std::string& keyPath, float value) {
    ValueSetter::set(_value, keyPath, value);
}

void Data::set(const std::string& keyPath, double value) {
    ValueSetter::set(_value, keyPath, value);
}

void Data::set(const std::string& keyPath, bool value) {
    ValueSetter::set(_value, keyPath, value);
}

void Data::set(const std::string& keyPath, const std::string& value) {
    ValueSetter::set(_value, keyPath, value);
}

void Data::set(const std::string& keyPath, const char* value) {
    ValueSetter::set(_value, keyPath, value);
}

void Data::print() const {
#ifdef KELVO_DEV_TOOLS
    std::printf("Data at %s:\n", _path.c_str());
    std::printf("%s\n", _value.getDescription().c_str());
#endif
}

} // namespace data
} // namespace vorn
