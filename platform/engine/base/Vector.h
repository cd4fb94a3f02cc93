#pragma once

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of reference-counted objects (`Vector<Node*>`) that holds
// one reference to each element, as many times as the element appears.
//
// Null objects are refused: an assertion in debug builds, ignored otherwise.
// An index out of range is logged and ignored; lookups then give nullptr.
// Every removal takes the element out of the list before releasing it, so a
// destructor running on that release sees the list without it.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    // Retains every element again.
    Vector(const Vector& other) : _data(other._data) {
        for (T object : _data) {
            object->retain();
        }
    }
    // Takes over the references of `other`, which is left empty.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() { clear(); }

    // The new elements are retained before the old ones are released, so
    // elements present in both survive.
    Vector& operator=(const Vector& other) {
        Vector copy(other);
        _data.swap(copy._data);
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        Vector taken(std::move(other));
        _data.swap(taken._data);
        return *this;
    }

    // Appends the object and retains it.
    void pushBack(T object) {
        if (refuse(object)) {
            return;
        }
        object->retain();
        _data.push_back(object);
    }
    // Puts the object before position `index` (`size()` appends) and retains it.
    void insert(size_t index, T object) {
        if (refuse(object) || !checkIndex(index, _data.size() + 1, "insert")) {
            return;
        }
        object->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Removes the element at `index` and releases it.
    void erase(size_t index) {
        if (!checkIndex(index, _data.size(), "erase")) {
            return;
        }
        T object = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Removes the first occurrence of the object, or every one, releasing
    // once per removed occurrence.
    void eraseObject(T object, bool removeAll = false) {
        auto first = std::find(_data.begin(), _data.end(), object);
        if (first == _data.end()) {
            return;
        }
        size_t removed = 1;
        if (removeAll) {
            auto end = std::remove(first, _data.end(), object);
            removed = static_cast<size_t>(_data.end() - end);
            _data.erase(end, _data.end());
        } else {
            _data.erase(first);
        }
        for (size_t i = 0; i < removed; ++i) {
            object->release();
        }
    }
    // Empties the list, releasing every element once per occurrence.
    void clear() {
        std::vector<T> released;
        released.swap(_data);
        for (T object : released) {
            object->release();
        }
    }

    // The element, not retained for the caller; nullptr when out of range.
    T at(size_t index) const { return index < _data.size() ? _data[index] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    size_t capacity() const { return _data.capacity(); }
    void reserve(size_t capacity) { _data.reserve(capacity); }
    bool contains(T object) const {
        return std::find(_data.begin(), _data.end(), object) != _data.end();
    }
    // Index of the first occurrence, or -1 when absent.
    std::ptrdiff_t getIndex(T object) const {
        auto found = std::find(_data.begin(), _data.end(), object);
        return found == _data.end() ? -1 : found - _data.begin();
    }

    // Mutable iterators are for reordering (sorting); storing another object
    // through one would bypass the reference counts.
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

private:
    static bool refuse(T object) {
        assert(object && "a null object cannot go into a Vector");
        return object == nullptr;
    }
    bool checkIndex(size_t index, size_t limit, const char* operation) const {
        if (index < limit) {
            return true;
        }
        log("Vector", "%s at index %zu ignored: the vector has %zu elements", operation, index,
            _data.size());
        return false;
    }

    std::vector<T> _data;
};

} // namespace engine
