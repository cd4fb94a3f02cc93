/*
 * Checks which references a string-keyed dictionary takes and gives up as objects are set,
 * replaced, removed or dropped with it. The fixture's objects add to a shared counter when they
 * are destroyed, so a test can see a release happen without touching a freed object.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"

#include "Tracked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Dictionary;
using engine::Ref;

// A retained dictionary and objects whose only reference it takes.
class DictionaryTest : public ::testing::Test {
protected:
    // The pool lives only for this function. Retaining inside its scope leaves the test with
    // exactly one reference once the pool has dropped its own.
    void SetUp() override {
        engine::AutoreleasePool pool;
        dictionary = Dictionary::create();
        ASSERT_NE(dictionary, nullptr);
        dictionary->retain();
    }
    void TearDown() override { engine::safeRelease(dictionary); }

    // The new object starts with one reference; the dictionary adds its own and the first is given
    // up. The returned pointer is therefore borrowed and valid only while the key still holds the
    // object.
    Tracked* adopt(const std::string& key) {
        auto* object = new Tracked(&destroyed);
        dictionary->setObject(object, key);
        object->release();
        return object;
    }

    Dictionary* dictionary = nullptr;
    // The objects hold a pointer to this counter, so they must be gone before the fixture is;
    // TearDown sees to that by releasing the dictionary.
    int destroyed = 0;
};

TEST_F(DictionaryTest, create_gives_an_autoreleased_dictionary) {
    Dictionary* created = nullptr;
    {
        engine::AutoreleasePool pool;
        created = Dictionary::create();
        EXPECT_TRUE(pool.contains(created));
        EXPECT_EQ(created->getReferenceCount(), 1u);
        created->retain();
    }
    // The count was 2 inside the scope, the pool's reference and this one; closing the pool leaves
    // 1.
    EXPECT_EQ(created->getReferenceCount(), 1u);
    created->release();
}

TEST_F(DictionaryTest, set_object_replaces_and_releases_the_old_object) {
    adopt("coins");
    auto* replacement = adopt("coins");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->objectForKey("coins"), replacement);

    // Setting the same object again must not release it before retaining it: the dictionary holds
    // the only reference, so that order would destroy it.
    dictionary->setObject(replacement, "coins");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(replacement->getReferenceCount(), 1u);
}

TEST_F(DictionaryTest, remove_releases_and_absent_keys_give_null) {
    adopt("a");
    adopt("b");
    dictionary->removeObjectForKey("a");
    dictionary->removeObjectForKey("missing");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(dictionary->objectForKey("a"), nullptr);
    EXPECT_EQ(dictionary->allKeys(), std::vector<std::string>{"b"});

    dictionary->removeAllObjects();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(dictionary->count(), 0u);
}

TEST_F(DictionaryTest, iteration_gives_every_key_and_object) {
    auto* a = adopt("a");
    auto* b = adopt("b");
    std::vector<std::pair<std::string, Ref*>> entries(dictionary->begin(), dictionary->end());
    // Sorted by key first, so the test does not depend on the order in which the dictionary
    // iterates.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, Ref*>>{{"a", a}, {"b", b}}));
}

TEST_F(DictionaryTest, releasing_the_dictionary_releases_its_objects) {
    adopt("a");
    adopt("b");
    engine::safeRelease(dictionary);
    EXPECT_EQ(destroyed, 2);
}

} // namespace
