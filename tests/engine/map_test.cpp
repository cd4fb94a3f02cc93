/*
 * Checks how engine::Map shares ownership of the reference-counted objects it stores. The fixture
 * creates an object, hands it to a map and drops its own reference, so the map alone keeps it
 * alive. The tests then read the object's reference count and the shared counter of destroyed
 * objects to see when the map retains, releases or passes on a reference.
 */
#include "engine/base/Map.h"

#include "Tracked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Map;
using TrackedMap = Map<std::string, Tracked*>;

// Objects whose only reference is handed to the map under test.
class MapTest : public ::testing::Test {
protected:
    // The new object starts with one reference, insert adds the map's, and release drops the
    // first. The returned pointer is borrowed and dangles once the last map holding the object
    // lets go.
    Tracked* adopt(TrackedMap& into, const std::string& key) {
        auto* object = new Tracked(&destroyed);
        into.insert(key, object);
        object->release();
        return object;
    }

    // GoogleTest builds a new fixture for each test, so the count starts at zero every time.
    int destroyed = 0;
};

TEST_F(MapTest, insert_replaces_and_releases_the_old_value) {
    TrackedMap map;
    adopt(map, "reel");
    auto* replacement = adopt(map, "reel");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.find("reel"), replacement);
    EXPECT_EQ(replacement->getReferenceCount(), 1u);
}

TEST_F(MapTest, inserting_the_value_already_held_keeps_it_alive) {
    TrackedMap map;
    auto* object = adopt(map, "reel");
    // The map holds the only reference, so releasing the old value before retaining the new one
    // would destroy the object.
    map.insert("reel", object);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(map.at("reel"), object);
}

TEST_F(MapTest, one_object_under_two_keys_is_held_twice) {
    TrackedMap map;
    auto* object = adopt(map, "a");
    map.insert("b", object);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    EXPECT_TRUE(map.erase("a"));
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(map.erase("b"));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(MapTest, erase_takes_the_value_out_before_releasing_it) {
    TrackedMap map;
    bool seenInside = true;
    // Starting from true, a final false proves both that the callback ran and that its lookup no
    // longer found the key.
    auto* object = new Tracked(&destroyed, [&] { seenInside = map.find("key") != nullptr; });
    map.insert("key", object);
    object->release();

    EXPECT_FALSE(map.erase("missing"));
    EXPECT_TRUE(map.erase("key"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(seenInside);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find("key"), nullptr);
}

TEST_F(MapTest, clear_and_destruction_release_every_value) {
    TrackedMap map;
    adopt(map, "a");
    adopt(map, "b");
    map.clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(map.empty());
    {
        TrackedMap scoped;
        adopt(scoped, "c");
    }
    EXPECT_EQ(destroyed, 3);
}

TEST_F(MapTest, copy_retains_again_and_move_takes_over) {
    TrackedMap original;
    auto* a = adopt(original, "a");
    {
        TrackedMap copy(original);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        TrackedMap moved(std::move(copy));
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(a->getReferenceCount(), 2u);
        TrackedMap assigned;
        assigned = moved;
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // The target drops its own reference and takes over the source's, so 3 falls to 2.
        assigned = std::move(moved);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        TrackedMap& alias = assigned;
        assigned = alias;
        EXPECT_EQ(a->getReferenceCount(), 2u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(MapTest, keys_and_iteration_cover_every_entry) {
    TrackedMap map;
    auto* a = adopt(map, "a");
    auto* b = adopt(map, "b");
    std::vector<std::string> keys = map.keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));

    std::vector<std::pair<std::string, Tracked*>> entries(map.begin(), map.end());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, Tracked*>>{{"a", a}, {"b", b}}));
}

TEST_F(MapTest, null_objects_are_refused) {
    TrackedMap map;
    // A debug build must die here with "null" in its message; a release build runs the call in
    // place, and the map must stay empty.
    EXPECT_DEBUG_DEATH(map.insert("key", nullptr), "null");
    EXPECT_TRUE(map.empty());
}

} // namespace
