/*
 * Checks the engine's variant type: what each kind converts to, how copies, moves and comparisons
 * behave, and how the container accessors work. The conversion, clamping and equality tests run a
 * table of rows through one loop; the others build small values and look at them afterwards. Much
 * turns on constness: a mutable container accessor turns a value of another kind into an empty
 * container, while a const one leaves it alone and returns an empty one.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using Type = Value::Type;

struct ConversionCase {
    const char* name;
    Value value;
    Type type;
    int asInt;
    float asFloat;
    double asDouble;
    bool asBool;
    const char* asString;
};

// Text counts as true unless it is empty, "0" or "false", so "abc" is true although its number is
// 0. Numbers are read from the front: "  -12abc" skips the spaces, takes -12 and drops the tail.
// Floats print seven decimals, doubles sixteen, and containers give zero, false and no text even
// when they have elements.
const ConversionCase kConversions[] = {
    {"none", Value(), Type::NONE, 0, 0.0f, 0.0, false, ""},
    {"byte", Value(static_cast<unsigned char>(200)), Type::BYTE, 200, 200.0f, 200.0, true, "200"},
    {"zero byte", Value(static_cast<unsigned char>(0)), Type::BYTE, 0, 0.0f, 0.0, false, "0"},
    {"integer", Value(42), Type::INTEGER, 42, 42.0f, 42.0, true, "42"},
    {"negative integer", Value(-7), Type::INTEGER, -7, -7.0f, -7.0, true, "-7"},
    {"zero integer", Value(0), Type::INTEGER, 0, 0.0f, 0.0, false, "0"},
    {"float", Value(1.5f), Type::FLOAT, 1, 1.5f, 1.5, true, "1.5000000"},
    {"negative float truncates toward zero", Value(-2.75f), Type::FLOAT, -2, -2.75f, -2.75, true,
     "-2.7500000"},
    {"zero float", Value(0.0f), Type::FLOAT, 0, 0.0f, 0.0, false, "0.0000000"},
    {"double", Value(0.25), Type::DOUBLE, 0, 0.25f, 0.25, true, "0.2500000000000000"},
    {"half double", Value(0.5), Type::DOUBLE, 0, 0.5f, 0.5, true, "0.5000000000000000"},
    {"negative double truncates toward zero", Value(-9.5), Type::DOUBLE, -9, -9.5f, -9.5, true,
     "-9.5000000000000000"},
    {"true", Value(true), Type::BOOLEAN, 1, 1.0f, 1.0, true, "true"},
    {"false", Value(false), Type::BOOLEAN, 0, 0.0f, 0.0, false, "false"},
    {"numeric text", Value("3.75"), Type::STRING, 3, 3.75f, 3.75, true, "3.75"},
    {"text with spaces, sign and tail", Value(std::string("  -12abc")), Type::STRING, -12, -12.0f,
     -12.0, true, "  -12abc"},
    {"plus sign", Value("+8"), Type::STRING, 8, 8.0f, 8.0, true, "+8"},
    {"non-numeric text", Value("abc"), Type::STRING, 0, 0.0f, 0.0, true, "abc"},
    {"empty text", Value(""), Type::STRING, 0, 0.0f, 0.0, false, ""},
    {"null text pointer", Value(static_cast<const char*>(nullptr)), Type::STRING, 0, 0.0f, 0.0,
     false, ""},
    {"text zero", Value("0"), Type::STRING, 0, 0.0f, 0.0, false, "0"},
    {"text false", Value("false"), Type::STRING, 0, 0.0f, 0.0, false, "false"},
    {"text true", Value("true"), Type::STRING, 0, 0.0f, 0.0, true, "true"},
    {"vector", Value(ValueVector{Value(1), Value(2)}), Type::VECTOR, 0, 0.0f, 0.0, false, ""},
    {"map", Value(ValueMap{{"a", Value(1)}}), Type::MAP, 0, 0.0f, 0.0, false, ""},
    {"int key map", Value(ValueMapIntKey{{1, Value("x")}}), Type::INT_KEY_MAP, 0, 0.0f, 0.0, false,
     ""},
};

TEST(Value, every_kind_converts_to_every_scalar) {
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.getType(), c.type);
        EXPECT_EQ(c.value.isNull(), c.type == Type::NONE);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, out_of_range_numbers_clamp_instead_of_overflowing) {
    struct Case {
        Value value;
        int expected;
    };
    // 3e9 lies above INT_MAX (2147483647) and clamps to it; not-a-number has no nearest end and
    // becomes 0. The last three rows sit on the limits: both extremes are kept exactly, and
    // 2147483648, one past the top, clamps.
    const Case cases[] = {
        {Value(1e300), INT_MAX},
        {Value(-1e300), INT_MIN},
        {Value(3e9f), INT_MAX},
        {Value(std::numeric_limits<double>::quiet_NaN()), 0},
        {Value(std::numeric_limits<double>::infinity()), INT_MAX},
        {Value("99999999999999999999"), INT_MAX},
        {Value("-99999999999999999999"), INT_MIN},
        {Value("2147483647"), INT_MAX},
        {Value("-2147483648"), INT_MIN},
        {Value("2147483648"), INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getDescription());
        EXPECT_EQ(c.value.asInt(), c.expected);
    }
    // asFloat does not clamp: 1e300 is beyond the largest float, about 3.4e38, and becomes
    // infinite.
    EXPECT_TRUE(std::isinf(Value(1e300).asFloat()));
    EXPECT_LT(Value(-1e300).asFloat(), 0.0f);
}

TEST(Value, byte_keeps_the_low_eight_bits) {
    // 300 - 256 leaves 44, and -1 has all its low bits set, which reads as 255. Text and fractions
    // become whole numbers first: "258" gives 2 and 7.9 gives 7.
    EXPECT_EQ(Value(300).asByte(), 44);
    EXPECT_EQ(Value(-1).asByte(), 255);
    EXPECT_EQ(Value("258").asByte(), 2);
    EXPECT_EQ(Value(7.9).asByte(), 7);
    EXPECT_EQ(Value(true).asByte(), 1);
    EXPECT_EQ(Value(static_cast<unsigned char>(250)).asByte(), 250);
}

TEST(Value, a_copy_is_independent_of_its_source) {
    Value original;
    original.asValueMap()["list"] = ValueVector{Value(1), Value("two")};
    original.asValueMap()["inner"].asIntKeyMap()[3] = "three";

    Value copy = original;
    // Both changes go to nested containers, where a copy that shared inner storage with its source
    // would show up in the checks on the original.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    copy.asValueMap()["inner"].asIntKeyMap()[3] = "changed";

    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(original.asValueMap().at("inner").asIntKeyMap().at(3).asString(), "three");
    EXPECT_NE(copy, original);

    Value assigned;
    assigned = original;
    EXPECT_EQ(assigned, original);
    original.clear();
    EXPECT_TRUE(original.isNull());
    EXPECT_EQ(assigned.asValueMap().at("list").asValueVector().at(1).asString(), "two");
}

TEST(Value, moving_leaves_the_source_empty) {
    Value source(ValueVector{Value(1), Value(2)});
    Value moved(std::move(source));
    // The moved-from value is read on purpose: a move has to leave it null, not merely in some
    // valid state.
    EXPECT_TRUE(source.isNull());
    EXPECT_EQ(moved.asValueVector().size(), 2u);

    Value target("old");
    target = std::move(moved);
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(target.asValueVector().size(), 2u);
}

TEST(Value, assigning_a_value_from_inside_itself_is_safe) {
    Value tree;
    tree.asValueMap()["child"].asValueMap()["leaf"] = 5;
    // The right side lives inside the map that the assignment replaces, so its content has to be
    // secured before the old map is freed.
    tree = tree.asValueMap()["child"];
    EXPECT_EQ(tree.asValueMap().at("leaf").asInt(), 5);

    Value list(ValueVector{Value(ValueVector{Value("inner")})});
    // The same with a move: the element taken over belongs to the vector being replaced.
    // [["inner"]] has to become ["inner"].
    list = std::move(list.asValueVector()[0]);
    // The test stops here on a wrong kind, because the mutable accessor below would then make an
    // empty vector and at(0) would throw.
    ASSERT_EQ(list.getType(), Type::VECTOR);
    EXPECT_EQ(list.asValueVector().at(0).asString(), "inner");
}

TEST(Value, equality_needs_the_same_kind_and_content) {
    struct Case {
        Value a;
        Value b;
        bool equal;
    };
    // A comparison converts nothing: 1 and 1.0 differ, as do two empty containers of different
    // kinds. Vectors compare in order, maps by key and value, down through the nesting.
    const Case cases[] = {
        {Value(), Value::Null, true},
        {Value(1), Value(1), true},
        {Value(1), Value(1.0), false},
        {Value(1.0f), Value(1.0), false},
        {Value(1), Value(true), false},
        {Value(1), Value(static_cast<unsigned char>(1)), false},
        {Value("1"), Value(1), false},
        {Value("a"), Value(std::string("a")), true},
        {Value(ValueVector{}), Value(ValueMap{}), false},
        {Value(ValueMap{}), Value(ValueMapIntKey{}), false},
        {Value(ValueVector{Value(1), Value(2)}), Value(ValueVector{Value(2), Value(1)}), false},
        {Value(ValueMap{{"a", Value(ValueVector{Value(1)})}}),
         Value(ValueMap{{"a", Value(ValueVector{Value(1)})}}), true},
        {Value(ValueMap{{"a", Value(ValueVector{Value(1)})}}),
         Value(ValueMap{{"a", Value(ValueVector{Value(2)})}}), false},
        {Value(ValueMapIntKey{{1, Value("x")}}), Value(ValueMapIntKey{{2, Value("x")}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.getDescription() + "vs\n" + c.b.getDescription());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Value, mutable_accessor_builds_nested_maps_in_place) {
    Value root;
    root.asValueMap()["a"].asValueMap()["b"] = 5;
    root.asValueMap()["a"].asValueMap()["c"].asValueVector().push_back(Value("x"));

    // Reading through a const reference picks the const accessors, so the checks cannot create
    // what they are meant to find.
    const Value& view = root;
    EXPECT_EQ(view.asValueMap().at("a").asValueMap().at("b").asInt(), 5);
    EXPECT_EQ(view.asValueMap().at("a").asValueMap().at("c").asValueVector().at(0).asString(), "x");
}

TEST(Value, mutable_accessor_replaces_another_kind_with_an_empty_container) {
    Value value(42);
    value.asIntKeyMap()[7] = true;
    ASSERT_EQ(value.getType(), Type::INT_KEY_MAP);
    EXPECT_EQ(value.asIntKeyMap().size(), 1u);

    // Called for its effect alone: asking for a vector already discards the map with its one
    // entry.
    value.asValueVector();
    EXPECT_EQ(value.getType(), Type::VECTOR);
    EXPECT_TRUE(value.asValueVector().empty());
}

TEST(Value, const_accessor_of_another_kind_gives_an_empty_container_and_changes_nothing) {
    const Value value("text");
    EXPECT_TRUE(value.asValueVector().empty());
    EXPECT_TRUE(value.asValueMap().empty());
    EXPECT_TRUE(value.asIntKeyMap().empty());
    EXPECT_EQ(value.getType(), Type::STRING);
}

TEST(Value, description_indents_nested_containers_with_sorted_keys) {
    Value root;
    root.asValueMap()["name"] = "reel";
    root.asValueMap()["ids"] = ValueVector{Value(1), Value(true)};
    root.asValueMap()["by"].asIntKeyMap()[10] = ValueMap{};
    root.asValueMap()["by"].asIntKeyMap()[2] = Value();

    // The keys went in as name, ids, by and come out sorted. Integer keys sort as numbers, 2
    // before 10, where text order would put 10 first. Each level indents by four spaces, and an
    // empty map stays on one line.
    EXPECT_EQ(root.getDescription(),
              "{\n"
              "    by: {\n"
              "        2: null\n"
              "        10: {}\n"
              "    }\n"
              "    ids: [\n"
              "        1\n"
              "        true\n"
              "    ]\n"
              "    name: \"reel\"\n"
              "}\n");
}

} // namespace
