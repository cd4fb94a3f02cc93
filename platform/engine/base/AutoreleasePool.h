#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference to each object autoreleased into it and releases them
// all on `clear`. A pool made on the stack becomes the current pool until it
// goes out of scope, which drains it; the manager's bottom pool is the one
// the director drains at the end of every frame.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object once, in the order they were added. Objects
    // autoreleased while draining go into this pool's next round.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// The stack of autorelease pools of the engine thread.
class PoolManager {
public:
    static PoolManager* getInstance();
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const;
    // Whether any pool on the stack holds the object.
    bool isObjectInPools(const Ref* object) const;

private:
    friend class AutoreleasePool;
    PoolManager();
    ~PoolManager();
    void push(AutoreleasePool* pool);
    void pop();

    std::vector<AutoreleasePool*> _pools;
    AutoreleasePool* _bottom = nullptr;
};

} // namespace engine
