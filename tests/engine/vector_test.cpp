/*
 * Checks that the engine's Vector owns its elements by reference count: one reference for each
 * place an object takes, given back when that place is emptied. The fixture counts destroyed
 * objects, and the tests read that counter beside each object's own count, so a leak and an early
 * delete both show up. Where the vector alone keeps an object alive, the test's raw pointer is
 * good only as long as a vector holds it.
 */
#include "engine/base/Vector.h"

#include "Tracked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using engine::Vector;

// Objects whose only reference is handed to the vector under test.
class VectorTest : public ::testing::Test {
protected:
    // The object is born with one reference, pushBack makes it two and the release brings it back
    // to one, the vector's. Releasing first would delete it.
    Tracked* adopt(Vector<Tracked*>& into) {
        auto* object = new Tracked(&destroyed);
        into.pushBack(object);
        object->release();
        return object;
    }

    int destroyed = 0;
};

TEST_F(VectorTest, push_and_insert_retain_once_per_occurrence) {
    auto* a = new Tracked(&destroyed);
    auto* b = new Tracked(&destroyed);
    {
        Vector<Tracked*> vector;
        vector.pushBack(a);
        vector.insert(0, b);
        // Index 2 equals the size here, so the insert appends: [a], [b, a], [b, a, a]. Two places
        // plus the test's own reference make 3 for a.
        vector.insert(2, a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        EXPECT_EQ((std::vector<Tracked*>(vector.begin(), vector.end())),
                  (std::vector<Tracked*>{b, a, a}));
        EXPECT_EQ(vector.front(), b);
        EXPECT_EQ(vector.back(), a);
        EXPECT_EQ(vector.at(1), a);
        EXPECT_EQ(vector.getIndex(a), 1);
        EXPECT_TRUE(vector.contains(b));
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(destroyed, 0);
    a->release();
    b->release();
}

TEST_F(VectorTest, erase_releases_exactly_once) {
    Vector<Tracked*> vector;
    auto* kept = adopt(vector);
    auto* erased = adopt(vector);
    vector.pushBack(erased);

    // The vector is [kept, erased, erased]: the first erase gives back one of two references, the
    // second, at the same index, the last.
    vector.erase(1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(erased->getReferenceCount(), 1u);
    vector.erase(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(vector.size(), 1u);
    EXPECT_EQ(vector.at(0), kept);
}

TEST_F(VectorTest, erase_object_removes_the_first_or_every_occurrence) {
    Vector<Tracked*> vector;
    auto* repeated = adopt(vector);
    auto* other = adopt(vector);
    vector.pushBack(repeated);
    vector.pushBack(repeated);

    // [repeated, other, repeated, repeated] loses only its first element; with the flag set, the
    // later call removes the rest and deletes the object.
    vector.eraseObject(repeated);
    EXPECT_EQ((std::vector<Tracked*>(vector.begin(), vector.end())),
              (std::vector<Tracked*>{other, repeated, repeated}));
    EXPECT_EQ(repeated->getReferenceCount(), 2u);

    vector.eraseObject(repeated, true);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(vector.size(), 1u);
    EXPECT_EQ(vector.getIndex(repeated), -1);

    auto* outsider = new Tracked(&destroyed);
    // An object that is not in the vector must not be released, or the test's only reference would
    // go.
    vector.eraseObject(outsider, true);
    EXPECT_EQ(outsider->getReferenceCount(), 1u);
    EXPECT_EQ(vector.size(), 1u);
    outsider->release();
}

TEST_F(VectorTest, an_element_holding_its_last_reference_is_deleted_after_it_left) {
    struct Case {
        const char* name;
        std::function<void(Vector<Tracked*>&)> remove;
    };
    const Case cases[] = {
        {"erase", [](Vector<Tracked*>& v) { v.erase(0); }},
        {"eraseObject", [](Vector<Tracked*>& v) { v.eraseObject(v.at(0)); }},
        {"eraseObject every", [](Vector<Tracked*>& v) { v.eraseObject(v.at(0), true); }},
        {"clear", [](Vector<Tracked*>& v) { v.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector<Tracked*> vector;
        // Starts true, so the check also fails if the destructor callback never runs.
        bool seenInside = true;
        // Declared apart from the new, because the callback captures this variable and reads it
        // while the object is destroyed.
        Tracked* object = nullptr;
        object = new Tracked(&destroyed, [&] { seenInside = vector.contains(object); });
        vector.pushBack(object);
        object->release();
        c.remove(vector);
        EXPECT_FALSE(seenInside);
        EXPECT_TRUE(vector.empty());
    }
    EXPECT_EQ(destroyed, 4);
}

TEST_F(VectorTest, copy_retains_again_and_move_takes_over) {
    Vector<Tracked*> original;
    auto* a = adopt(original);
    auto* b = adopt(original);
    {
        Vector<Tracked*> copy(original);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        Vector<Tracked*> moved(std::move(copy));
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(a->getReferenceCount(), 2u);
        Vector<Tracked*> assigned;
        // b is now held by original, moved and assigned, which makes 3. The move assignment below
        // gives back assigned's old reference and takes over that of moved, leaving 2.
        assigned = moved;
        EXPECT_EQ(b->getReferenceCount(), 3u);
        assigned = std::move(moved);
        EXPECT_EQ(b->getReferenceCount(), 2u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(VectorTest, assigning_keeps_elements_shared_by_both_sides_alive) {
    Vector<Tracked*> source;
    auto* shared = adopt(source);
    Vector<Tracked*> target;
    target.pushBack(shared);
    source.clear();
    EXPECT_EQ(shared->getReferenceCount(), 1u);

    Vector<Tracked*> same(target);
    target = same;
    Vector<Tracked*>& alias = target;
    // alias is target itself: an assignment that cleared the target before copying would end up
    // empty, with the count down to 1.
    target = alias;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(shared->getReferenceCount(), 2u);
}

TEST_F(VectorTest, destruction_releases_every_occurrence) {
    {
        Vector<Tracked*> vector;
        auto* twice = adopt(vector);
        vector.pushBack(twice);
        adopt(vector);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST_F(VectorTest, sorting_through_iterators_keeps_the_counts) {
    Vector<Tracked*> vector;
    auto* a = adopt(vector);
    auto* b = adopt(vector);
    std::sort(vector.begin(), vector.end(), [](Tracked* x, Tracked* y) { return x > y; });
    EXPECT_EQ(vector.front(), std::max(a, b));
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

TEST_F(VectorTest, bad_indexes_are_ignored) {
    Vector<Tracked*> vector;
    auto* only = adopt(vector);
    vector.erase(1);
    // With one element, index 1 would still append; 2 is past that and must neither insert nor
    // retain.
    vector.insert(2, only);
    EXPECT_EQ(vector.size(), 1u);
    EXPECT_EQ(only->getReferenceCount(), 1u);
    EXPECT_EQ(vector.at(1), nullptr);
    vector.clear();
    EXPECT_EQ(vector.front(), nullptr);
    EXPECT_EQ(vector.back(), nullptr);
}

TEST_F(VectorTest, null_objects_are_refused) {
    Vector<Tracked*> vector;
    // In a debug build the call has to die in a child process with "null" in its message; in a
    // release build it runs here, and the last check shows that nothing was stored.
    EXPECT_DEBUG_DEATH(vector.pushBack(nullptr), "null");
    EXPECT_DEBUG_DEATH(vector.insert(0, nullptr), "null");
    EXPECT_TRUE(vector.empty());
}

} // namespace
