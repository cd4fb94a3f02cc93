#pragma once

#include "engine/base/Ref.h"

#include <cassert>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A keyed collection of reference-counted objects (`Map<std::string, T*>`)
// that holds one reference to each value.
//
// Null objects are refused: an assertion in debug builds, ignored otherwise.
// A value is taken out of the map before it is released, so a destructor
// running on that release sees the map without it.
template <class K, class V>
class Map {
    using Storage = std::unordered_map<K, V>;

public:
    using const_iterator = typename Storage::const_iterator;

    Map() = default;
    // Retains every value again.
    Map(const Map& other) : _data(other._data) {
        for (const auto& entry : _data) {
            entry.second->retain();
        }
    }
    // Takes over the references of `other`, which is left empty.
    Map(Map&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Map() { clear(); }

    // The new values are retained before the old ones are released, so
    // values present in both survive.
    Map& operator=(const Map& other) {
        Map copy(other);
        _data.swap(copy._data);
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
        Map taken(std::move(other));
        _data.swap(taken._data);
        return *this;
    }

    // Stores the object under the key and retains it; a value already there
    // is released. Inserting the value the key already holds changes nothing.
    void insert(const K& key, V object) {
        assert(object && "a null object cannot go into a Map");
        if (!object) {
            return;
        }
        object->retain();
        auto [position, added] = _data.emplace(key, object);
        if (!added) {
            V old = position->second;
            position->second = object;
            old->release();
        }
    }
    // The value under the key, not retained for the caller; nullptr when absent.
    V find(const K& key) const {
        auto position = _data.find(key);
        return position == _data.end() ? nullptr : position->second;
    }
    V at(const K& key) const { return find(key); }
    // Removes the key and releases its value; false when the key is absent.
    bool erase(const K& key) {
        auto position = _data.find(key);
        if (position == _data.end()) {
            return false;
        }
        V object = position->second;
        _data.erase(position);
        object->release();
        return true;
    }
    // Empties the map, releasing every value once.
    void clear() {
        Storage released;
        released.swap(_data);
        for (const auto& entry : released) {
            entry.second->release();
        }
    }

    // Every key, in no particular order.
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(_data.size());
        for (const auto& entry : _data) {
            result.push_back(entry.first);
        }
        return result;
    }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }

    // Iterates over (key, object) pairs, in no particular order.
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

private:
    Storage _data;
};

} // namespace engine
