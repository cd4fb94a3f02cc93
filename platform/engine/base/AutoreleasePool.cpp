/*
 * Delays the release of reference-counted objects by parking them in pools that are kept on a
 * stack. A pool pushes itself onto the manager's stack when built and drains itself before popping
 * when destroyed, so pools must be destroyed in the reverse order of their creation. The manager
 * is made on first use, together with its bottom pool.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
PoolManager* s_poolManager = nullptr;
}

AutoreleasePool::AutoreleasePool() {
    PoolManager::getInstance()->push(this);
}

AutoreleasePool::~AutoreleasePool() {
    clear();
    PoolManager::getInstance()->pop();
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Swap first: a destructor may autorelease again into this pool.
    std::vector<Ref*> releasing;
    releasing.swap(_objects);
    for (Ref* object : releasing) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

PoolManager* PoolManager::getInstance() {
    if (!s_poolManager) {
        // The pointer is set before the bottom pool is built, because that pool's constructor
        // calls getInstance again to push itself; the other order would recurse without end.
        s_poolManager = new PoolManager();
        s_poolManager->_bottom = new AutoreleasePool();
    }
    return s_poolManager;
}

void PoolManager::destroyInstance() {
    if (!s_poolManager) {
        return;
    }
    // Drain what is left, then unwind the bottom pool.
    AutoreleasePool* bottom = s_poolManager->_bottom;
    s_poolManager->_bottom = nullptr;
    // The bottom pool's destructor pops itself through getInstance, so the manager must still be
    // there.
    delete bottom;
    delete s_poolManager;
    s_poolManager = nullptr;
}

PoolManager::PoolManager() = default;

PoolManager::~PoolManager() {
    assert(_pools.empty() && "autorelease pools still on the stack");
}

AutoreleasePool* PoolManager::getCurrentPool() const {
    return _pools.back();
}

bool PoolManager::isObjectInPools(const Ref* object) const {
    return std::any_of(_pools.begin(), _pools.end(),
                       [object](const AutoreleasePool* pool) { return pool->contains(object); });
}

void PoolManager::push(AutoreleasePool* pool) {
    _pools.push_back(pool);
}

void PoolManager::pop() {
    assert(!_pools.empty());
    _pools.pop_back();
}

} // namespace engine
