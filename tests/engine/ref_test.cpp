/*
 * Checks reference counting by hand, through retainInto and through autorelease pools. Tracked
 * objects report their destruction in a counter, so a test can tell the exact step at which the
 * last reference went.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include "Tracked.h"

#include <gtest/gtest.h>

namespace {

TEST(Ref, last_release_deletes_the_object) {
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    // A new object starts with a count of 1 that its creator owns, so this makes 2.
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, retain_into_holds_the_new_object_once_and_lets_the_old_one_go) {
    int destroyed = 0;
    auto* first = new Tracked(&destroyed);
    auto* second = new Tracked(&destroyed);
    Tracked* slot = nullptr;
    engine::retainInto(slot, first);
    engine::retainInto(slot, first);
    EXPECT_EQ(first->getReferenceCount(), 2u) << "the same object again is held once";
    // Gives up the creator's reference, leaving the slot as the only owner; the next retainInto
    // must therefore delete the object.
    first->release();
    engine::retainInto(slot, second);
    EXPECT_EQ(destroyed, 1) << "the slot held the last reference to the first";
    EXPECT_EQ(slot, second);
    engine::retainInto(slot, static_cast<Tracked*>(nullptr));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    second->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(AutoreleasePool, draining_releases_each_object_once) {
    int destroyed = 0;
    auto* kept = new Tracked(&destroyed);
    auto* dropped = new Tracked(&destroyed);
    {
        engine::AutoreleasePool pool;
        kept->autorelease();
        dropped->autorelease();
        // Raises the count to 2. Draining takes back one reference, so this object survives with 1
        // while the other one is deleted.
        kept->retain();
        EXPECT_TRUE(pool.contains(kept));
        EXPECT_TRUE(engine::PoolManager::getInstance()->isObjectInPools(dropped));
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(AutoreleasePool, an_inner_pool_takes_objects_until_it_ends) {
    int destroyed = 0;
    // Declared after the counter, so it is destroyed first and its objects can still report to the
    // counter.
    engine::AutoreleasePool outer;
    auto* outerObject = new Tracked(&destroyed);
    outerObject->autorelease();
    {
        engine::AutoreleasePool inner;
        (new Tracked(&destroyed))->autorelease();
        EXPECT_FALSE(inner.contains(outerObject));
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(outer.contains(outerObject));
}

} // namespace
