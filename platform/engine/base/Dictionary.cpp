/*
 * Forwards each operation to a Map of retained objects, which does the reference counting; only
 * `create` has logic of its own.
 */
#include "engine/base/Dictionary.h"

#include <new>

namespace engine {

Dictionary* Dictionary::create() {
    // The nothrow form gives nullptr instead of throwing when memory runs out, hence the check
    // before autorelease.
    auto* dictionary = new (std::nothrow) Dictionary();
    if (dictionary) {
        dictionary->autorelease();
    }
    return dictionary;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    _objects.insert(key, object);
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    return _objects.find(key);
}

void Dictionary::removeObjectForKey(const std::string& key) {
    _objects.erase(key);
}

void Dictionary::removeAllObjects() {
    _objects.clear();
}

size_t Dictionary::count() const {
    return _objects.size();
}

std::vector<std::string> Dictionary::allKeys() const {
    return _objects.keys();
}

Dictionary::const_iterator Dictionary::begin() const {
    return _objects.begin();
}

Dictionary::const_iterator Dictionary::end() const {
    return _objects.end();
}

} // namespace engine
