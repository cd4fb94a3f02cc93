/*
 * Checks reading and writing nested Value maps through slash-separated paths. A read walks one map
 * level per segment and returns a reference into the root, or the shared NonConstNull for a path
 * that leads nowhere. A write builds the levels it lacks in place, while clearing leaves the
 * surrounding maps standing. Several cases write through ValueSetter and read back through
 * ValueGetter, so the two must agree on how a path splits.
 */
#include "social/utils/ValueGetter.h"
#include "social/utils/ValueSetter.h"

#include "ValuePrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using vorn::utils::ValueGetter;
using vorn::utils::ValueSetter;

// Empty keys sit at two depths so that an empty segment can be seen to be looked up rather than
// skipped; the text and the vector stand in for levels that are not maps.
Value sample() {
    return Value(ValueMap{
        {"a", Value(ValueMap{{"b", Value(5)}, {"", Value("under empty")}})},
        {"", Value("root empty")},
        {"s", Value("text")},
        {"v", Value(ValueVector{Value(ValueMap{{"x", Value(1)}})})},
    });
}

TEST(ValuePathTest, lookups_resolve_only_through_maps) {
    const Value root = sample();
    struct Row {
        const char* path;
        Value expected;
    };
    // An empty path is one empty segment and finds the root's "" entry; "a/" ends in one and finds
    // "" below "a". "v/0" stays null although the vector has an element 0, because segments are
    // not used as indices.
    const Row rows[] = {
        {"a/b", Value(5)},
        {"a/c", Value()},
        {"a/b/c", Value()},
        {"s/x", Value()},
        {"v/0", Value()},
        {"missing/b", Value()},
        {"", Value("root empty")},
        {"a/", Value("under empty")},
        {"A/b", Value()},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ValueGetter::get(root, row.path), row.expected) << row.path;
    }
    EXPECT_EQ(&ValueGetter::get(root, "nowhere"), &ValueGetter::NonConstNull);
    // A list with no segments names the root itself, unlike the empty string, which holds one
    // empty segment.
    EXPECT_EQ(&ValueGetter::get(root, std::vector<std::string>{}), &root);
    EXPECT_EQ(&ValueGetter::get(root, "a/b"), &root.asValueMap().at("a").asValueMap().at("b"))
        << "the result must point into the root, not at a copy";
}

TEST(ValuePathTest, typed_reads_convert_and_missing_paths_read_empty) {
    const Value root(ValueMap{{"i", Value(1234)},   {"t", Value("1234")}, {"yes", Value(true)},
                              {"d", Value("3.5")},  {"neg", Value(" -77x")}, {"huge", Value("99999999999999999999999")}});
    EXPECT_EQ(ValueGetter::getInt(root, "missing"), 0);
    EXPECT_EQ(ValueGetter::getString(root, "missing"), "");
    EXPECT_FALSE(ValueGetter::getBool(root, "missing"));
    EXPECT_EQ(ValueGetter::getDouble(root, "missing"), 0.0);
    EXPECT_EQ(ValueGetter::getFloat(root, "d"), 3.5f);
    EXPECT_EQ(ValueGetter::getDouble(root, "d"), 3.5);
    EXPECT_TRUE(ValueGetter::getBool(root, "yes"));

    struct Row {
        const char* path;
        long expected;
    };
    // A bool is not counted as 1 here, so "yes" reads 0. Text is read up to the first character
    // that does not fit, giving -77 for " -77x", and a number too large for the type stops at
    // LONG_MAX.
    const Row longs[] = {{"i", 1234}, {"t", 1234}, {"yes", 0}, {"neg", -77}, {"missing", 0}, {"huge", LONG_MAX}};
    for (const Row& row : longs) {
        EXPECT_EQ(ValueGetter::getLong(root, row.path), row.expected) << row.path;
    }
}

TEST(ValuePathTest, set_makes_the_missing_levels_and_reuses_existing_ones) {
    Value root(ValueMap{});
    ValueSetter::set(root, "a/b/c", 1);
    ValueSetter::set(root, "a/b/d", std::string("two"));
    ValueSetter::set(root, "a/e", true);
    // A literal is a character pointer, which converts to bool more readily than to std::string;
    // this one must still arrive as text.
    ValueSetter::set(root, "top", "text");
    EXPECT_EQ(root, Value(ValueMap{
                        {"a", Value(ValueMap{{"b", Value(ValueMap{{"c", Value(1)}, {"d", Value("two")}})},
                                             {"e", Value(true)}})},
                        {"top", Value("text")},
                    }));

    ValueSetter::set(root, "a/b", Value(ValueVector{Value(1)}));
    EXPECT_EQ(ValueGetter::get(root, "a/b"), Value(ValueVector{Value(1)})) << "the last key is replaced";
}

TEST(ValuePathTest, set_through_a_level_that_is_not_a_map_replaces_it) {
    Value root(ValueMap{{"s", Value("text")}});
    ValueSetter::set(root, "s/x", 3);
    EXPECT_EQ(ValueGetter::get(root, "s"), Value(ValueMap{{"x", Value(3)}}));

    Value scalar(7);
    ValueSetter::set(scalar, "k", 1);
    EXPECT_EQ(scalar, Value(ValueMap{{"k", Value(1)}}));
}

TEST(ValuePathTest, a_value_can_be_set_from_inside_the_same_root) {
    Value root(ValueMap{{"a", Value(ValueMap{{"b", Value(ValueMap{{"c", Value("deep")}})}})}});
    // The new value is a reference into the very map being overwritten, so it has to be secured
    // before the old "a" is destroyed.
    ValueSetter::set(root, "a", ValueGetter::get(root, "a/b"));
    EXPECT_EQ(root, Value(ValueMap{{"a", Value(ValueMap{{"c", Value("deep")}})}}));
}

TEST(ValuePathTest, wide_numbers_are_stored_as_their_text) {
    Value root(ValueMap{});
    // Even a 7 that would fit an int becomes text when passed as a long, whereas an int keeps its
    // type.
    ValueSetter::set(root, "s", 7L);
    // The text keeps six significant digits, so 3.14159265 reads back as 3.14159 and the rest is
    // lost.
    ValueSetter::set(root, "f", 3.14159265);
    ValueSetter::set(root, "g", 0.1f);
    ValueSetter::set(root, "big", 9000000000L);
    EXPECT_EQ(ValueGetter::get(root, "s"), Value("7"));
    EXPECT_EQ(ValueGetter::get(root, "f"), Value("3.14159"));
    EXPECT_EQ(ValueGetter::getDouble(root, "f"), 3.14159);
    EXPECT_EQ(ValueGetter::get(root, "g"), Value("0.1"));
    EXPECT_EQ(ValueGetter::getLong(root, "big"), 9000000000L);
}

TEST(ValuePathTest, clear_removes_only_the_last_entry) {
    Value root(ValueMap{{"a", Value(ValueMap{{"b", Value(1)}})}, {"s", Value("x")}});
    const Value before = root;
    // Unlike set, clear neither creates a missing level nor replaces text that stands in the way.
    ValueSetter::clear(root, "x");
    ValueSetter::clear(root, "s/x");
    ValueSetter::clear(root, "missing/b");
    EXPECT_EQ(root, before);

    ValueSetter::clear(root, "a/b");
    EXPECT_EQ(root, Value(ValueMap{{"a", Value(ValueMap{})}, {"s", Value("x")}})) << "the emptied map stays";
    // Failed lookups hand out this shared object, so a change to it would show in later misses.
    EXPECT_TRUE(ValueGetter::NonConstNull.isNull());
}

} // namespace
