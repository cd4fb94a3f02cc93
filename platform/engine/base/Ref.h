#pragma once

namespace engine {

// Base of every reference-counted engine and game object.
//
// A new object starts with one reference, owned by whoever created it.
// `release` of the last reference deletes the object. `autorelease` hands
// that reference to the current autorelease pool, which releases it when the
// pool is drained (at the end of every frame). Counting is not thread-safe:
// objects are owned and released on the engine thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Returns this object, now owned by the current pool.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

// Releases `ref` when it is not null and clears the pointer.
template <typename T>
void safeRelease(T*& ref) {
    if (ref) {
        ref->release();
        ref = nullptr;
    }
}

// Makes `slot` hold `ref` (which may be null) with one reference, releasing
// what it held before; assigning what it holds already changes nothing.
template <typename T>
void retainInto(T*& slot, T* ref) {
    if (ref == slot) {
        return;
    }
    if (ref) {
        ref->retain();
    }
    safeRelease(slot);
    slot = ref;
}

} // namespace engine
