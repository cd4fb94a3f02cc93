#pragma once

#include "engine/base/Map.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

// A reference-counted dictionary of reference-counted objects keyed by text.
// It holds one reference to each object it stores.
class Dictionary : public Ref {
public:
    using const_iterator = Map<std::string, Ref*>::const_iterator;

    // Returns an autoreleased, empty dictionary, or nullptr when out of memory.
    static Dictionary* create();

    // Stores the object under the key and retains it, releasing any object
    // the key held before. A null object is refused.
    void setObject(Ref* object, const std::string& key);
    // The object under the key, not retained for the caller; nullptr when absent.
    Ref* objectForKey(const std::string& key) const;
    // Releases the object under the key; nothing happens when the key is absent.
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    size_t count() const;
    // Every key, in no particular order.
    std::vector<std::string> allKeys() const;

    // Iterates over (key, object) pairs, in no particular order.
    const_iterator begin() const;
    const_iterator end() const;

private:
    Dictionary() = default;

    Map<std::string, Ref*> _objects;
};

} // namespace engine
