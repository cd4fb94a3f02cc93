/*
 * Checks a value that can hold a number, a boolean, text, a vector or a map: how it converts,
 * moves, copies, resets, compares and prints. The larger tests walk tables and put the row's name
 * into the trace, so that a failure tells which case broke. Values nest through their containers,
 * so copying, comparing and printing are also tested on trees. Reading a value as a kind it does
 * not hold gives a converted, zero or empty result instead of an error, and several tests pin down
 * that rule.
 */
#include "core/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

using slots_kelvo::ss_atof;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueMapIntKey;
using slots_kelvo::ValueVector;
using Type = Value::Type;

// One source value with the result expected from each accessor. A null asString skips the text
// check, which the 1e300 row uses because its text would run to over 300 digits.
struct ConversionCase {
    const char* name;
    Value value;
    unsigned char asByte;
    int asInt;
    long long asLongLong;
    float asFloat;
    double asDouble;
    bool asBool;
    const char* asString;
};

// Integers are narrowed by keeping low bits: 300 is 256 + 44, so its byte is 44, and 4294967297 is
// 2^32 + 1, so its int is 1. Floats and doubles clamp instead: -3.5 gives byte 0 and 1e20 gives
// INT_MAX. Text is clamped to an int and then cut to 8 bits, so "-12" gives 256 - 12 = 244 and
// "3000000000" gives 255. Among the texts only "0" and "false" read as false; the empty text is
// true. Containers read as zero, false and empty text.
const ConversionCase kConversions[] = {
    {"none", Value(), 0, 0, 0, 0.0f, 0.0, false, ""},
    {"byte", Value(static_cast<unsigned char>(65)), 65, 65, 65, 65.0f, 65.0, true, "A"},
    {"integer keeps low 8 bits as byte", Value(300), 44, 300, 300, 300.0f, 300.0, true, "300"},
    {"negative integer sign-extends", Value(-1), 255, -1, -1, -1.0f, -1.0, true, "-1"},
    {"longlong keeps low 32 bits as int", Value(4294967297LL), 1, 1, 4294967297LL, 4294967297.0f,
     4294967297.0, true, "4294967297"},
    {"float", Value(1.5f), 1, 1, 1, 1.5f, 1.5, true, "1.5000000"},
    {"negative float gives byte 0", Value(-3.5f), 0, -3, -3, -3.5f, -3.5, true, "-3.5000000"},
    {"float is widened before formatting", Value(0.1f), 0, 0, 0, 0.1f, static_cast<double>(0.1f),
     true, "0.1000000"},
    {"huge float clamps", Value(1e20f), 255, INT_MAX, LLONG_MAX, 1e20f, static_cast<double>(1e20f),
     true, "100000002004087734272.0000000"},
    {"double", Value(0.1), 0, 0, 0, 0.1f, 0.1, true, "0.1000000000000000"},
    {"negative double truncates toward zero", Value(-9.99), 0, -9, -9, -9.99f, -9.99, true,
     "-9.9900000000000002"},
    {"double beyond float range", Value(1e300), 255, INT_MAX, LLONG_MAX,
     std::numeric_limits<float>::infinity(), 1e300, true, nullptr},
    {"true", Value(true), 1, 1, 1, 1.0f, 1.0, true, "true"},
    {"false", Value(false), 0, 0, 0, 0.0f, 0.0, false, "false"},
    {"text read like atoi", Value("  -12abc"), 244, -12, -12, -12.0f, -12.0, true, "  -12abc"},
    {"text above the int range", Value("3000000000"), 255, INT_MAX, 3000000000LL, 3e9f, 3e9, true,
     "3000000000"},
    {"text below the 64-bit range", Value("-99999999999999999999"), 0, INT_MIN, LLONG_MIN, -1e20f,
     -1e20, true, "-99999999999999999999"},
    {"text is cut to 7 decimals", Value("2.123456789"), 2, 2, 2, 2.1234567f, 2.1234567, true,
     "2.123456789"},
    {"text keeps a short exponent", Value("1.5e10"), 1, 1, 1, 1.5e10f, 1.5e10, true, "1.5e10"},
    {"empty text is true", Value(""), 0, 0, 0, 0.0f, 0.0, true, ""},
    {"text 0 is false", Value("0"), 0, 0, 0, 0.0f, 0.0, false, "0"},
    {"text false is false", Value("false"), 0, 0, 0, 0.0f, 0.0, false, "false"},
    {"text False is true", Value("False"), 0, 0, 0, 0.0f, 0.0, true, "False"},
    {"text no is true", Value("no"), 0, 0, 0, 0.0f, 0.0, true, "no"},
    {"vector", Value(ValueVector{Value(1)}), 0, 0, 0, 0.0f, 0.0, false, ""},
    {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0, 0, 0.0f, 0.0, false, ""},
    {"int key map", Value(ValueMapIntKey{{1, Value(1)}}), 0, 0, 0, 0.0f, 0.0, false, ""},
};

TEST(Value, converts_every_kind_by_the_table) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asByte(), c.asByte);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asLongLong(), c.asLongLong);
        // These two comparisons allow a few units in the last place, and they accept infinity as
        // equal to infinity, which the 1e300 row needs.
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        if (c.asString != nullptr) {
            EXPECT_EQ(c.value.asString(), c.asString);
        }
    }
}

// A plain cast of NaN to an integer is undefined in C++, so zero has to be chosen on purpose. NaN
// does not equal zero, which fits its reading as true.
TEST(Value, nan_reads_as_zero_integers_and_true) {
    const Value nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.asInt(), 0);
    EXPECT_EQ(nan.asLongLong(), 0);
    EXPECT_EQ(nan.asByte(), 0);
    EXPECT_TRUE(nan.asBool());
}

// A null pointer must not reach std::string, whose behaviour for it is undefined. The type check
// also shows that the text overload was picked, since a pointer can convert to bool too.
TEST(Value, null_text_pointer_gives_the_empty_text) {
    Value built(static_cast<const char*>(nullptr));
    EXPECT_EQ(built.getType(), Type::STRING);
    EXPECT_EQ(built.asString(), "");

    Value assigned(5);
    assigned = static_cast<const char*>(nullptr);
    EXPECT_EQ(assigned.getType(), Type::STRING);
    EXPECT_EQ(assigned.asString(), "");
}

TEST(Value, moving_hands_the_tree_over_and_leaves_the_source_none) {
    Value a(ValueMap{{"k", Value("text")}});
    Value b(std::move(a));
    EXPECT_EQ(a.getType(), Type::NONE);
    EXPECT_EQ(a.asString(), "");
    EXPECT_EQ(b.asValueMap().at("k").asString(), "text");

    Value c(7);
    c = std::move(b);
    EXPECT_EQ(b.getType(), Type::NONE);
    EXPECT_EQ(c.asValueMap().at("k").asString(), "text");

    // A moved-from value is none, not unusable: it can be assigned again like a fresh one.
    b = "reused";
    EXPECT_EQ(b.asString(), "reused");
}

TEST(Value, constructing_from_a_moved_container_takes_its_elements) {
    ValueVector elements{Value(1), Value("two")};
    const Value v(std::move(elements));
    // An empty source shows that the elements were taken over and not copied.
    EXPECT_TRUE(elements.empty());
    ASSERT_EQ(v.asValueVector().size(), 2u);
    EXPECT_EQ(v.asValueVector()[1].asString(), "two");
}

// Runs one value through integer, text, integer, vector, double and none, so both text and a
// container get replaced by a plain number.
TEST(Value, reassignment_changes_kind_and_frees_the_old_payload) {
    Value v(3);
    v = "text";
    EXPECT_EQ(v.getType(), Type::STRING);
    EXPECT_EQ(v.asString(), "text");
    v = 5;
    EXPECT_EQ(v.getType(), Type::INTEGER);
    EXPECT_EQ(v.asInt(), 5);
    v = ValueVector{Value("x")};
    v = 2.5;
    EXPECT_EQ(v.getType(), Type::DOUBLE);
    v.clear();
    EXPECT_TRUE(v.isNull());
}

// A value, the kind it is reset to and the printed text expected afterwards. The text shows the
// contents, so one string can check numbers and containers alike.
struct ResetCase {
    const char* name;
    Value value;
    Type to;
    const char* description;
};

TEST(Value, reset_keeps_a_value_of_the_same_kind_and_empties_another) {
    const ResetCase cases[] = {
        {"integer to integer keeps it", Value(7), Type::INTEGER, "\n7\n"},
        {"text to integer gives zero", Value("abc"), Type::INTEGER, "\n0\n"},
        {"vector to vector keeps elements", Value(ValueVector{Value(1)}), Type::VECTOR,
         "\n[\n\t0: 1\n]\n"},
        {"integer to map gives an empty map", Value(7), Type::MAP, "\n{\n}\n"},
        {"map to text gives the empty text", Value(ValueMap{{"a", Value(1)}}), Type::STRING, "\n\n"},
        {"text to none", Value("abc"), Type::NONE, "\n\n"},
    };
    // Each case is taken by copy, because reset changes the value and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.value.reset(c.to);
        EXPECT_EQ(c.value.getType(), c.to);
        EXPECT_EQ(c.value.getDescription(), c.description);
    }
}

TEST(Value, copies_are_deep) {
    const Value original(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    Value copy(original);
    // The copy is changed at both levels, in the nested vector and in the outer map. A copy that
    // shared either of them would change the sizes read from the original below.
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    copy.asValueMap()["added"] = Value(true);

    EXPECT_EQ(original.asValueMap().size(), 1u);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);
}

// Assigning a value of the same kind writes into the container already held, so a reference taken
// earlier stays valid. The contents are replaced and not merged: "old" is gone afterwards.
TEST(Value, same_kind_copy_keeps_the_held_container) {
    Value v(ValueMap{{"old", Value(1)}});
    ValueMap& held = v.asValueMap();
    const Value incoming(ValueMap{{"new", Value(2)}});
    v = incoming;
    EXPECT_EQ(&held, &v.asValueMap());
    EXPECT_EQ(held.count("old"), 0u);
    EXPECT_EQ(held.at("new").asInt(), 2);
}

// A source inside the target's own tree must survive until it is copied.
TEST(Value, assigning_from_inside_the_value_itself_is_safe) {
    // The source map sits inside the map being overwritten. Clearing the target first would
    // destroy the source before it was read.
    Value copied(ValueMap{{"child", Value(ValueMap{{"leaf", Value("x")}})}});
    copied = copied.asValueMap()["child"];
    EXPECT_EQ(copied.asValueMap().at("leaf").asString(), "x");

    Value moved(ValueVector{Value(ValueVector{Value(4)})});
    // The same hazard with a move: the inner vector has to be taken out before the outer one that
    // owns it goes away.
    moved = std::move(moved.asValueVector()[0]);
    ASSERT_EQ(moved.asValueVector().size(), 1u);
    EXPECT_EQ(moved.asValueVector()[0].asInt(), 4);

    // Here the kind changes as well, from map to vector, so the old map has to be dropped while
    // the source still lives in it.
    Value otherKind(ValueMap{{"list", Value(ValueVector{Value(9)})}});
    otherKind = otherKind.asValueMap()["list"].asValueVector();
    EXPECT_EQ(otherKind.getType(), Type::VECTOR);
    EXPECT_EQ(otherKind.asValueVector()[0].asInt(), 9);

    Value self(ValueVector{Value(1), Value(2)});
    // The source is the very vector the value holds, and after that the value itself through an
    // alias. Both elements must survive both assignments.
    self = self.asValueVector();
    const Value& alias = self;
    self = alias;
    EXPECT_EQ(self.asValueVector().size(), 2u);
}

// Equality is stored for both directions because it is not symmetric for maps.
struct EqualityCase {
    const char* name;
    Value a;
    Value b;
    bool aEqualsB;
    bool bEqualsA;
};

// The tolerance 2^-23, about 1.19e-7, is the gap between 1.0f and the next float, so one step away
// is equal and two steps are not. For doubles, 1.0000001 is 1e-7 away and equal, while 1.000001 is
// 1e-6 away and is not. Kinds must match, so 1 and 1LL differ. A map equals another when its own
// entries are all found there with equal values; extra entries on the right side are ignored, so
// swapping the sides can change the answer.
TEST(Value, equality_by_kind_with_float_tolerance_and_one_sided_maps) {
    const float one = 1.0f;
    const EqualityCase cases[] = {
        {"none", Value(), Value(), true, true},
        {"float within 2^-23", Value(one), Value(std::nextafter(one, 2.0f)), true, true},
        {"float beyond 2^-23", Value(one), Value(std::nextafter(std::nextafter(one, 2.0f), 2.0f)),
         false, false},
        {"double within 2^-23", Value(1.0), Value(1.0000001), true, true},
        {"double beyond 2^-23", Value(1.0), Value(1.000001), false, false},
        {"nan", Value(std::nan("")), Value(std::nan("")), false, false},
        {"integer and longlong", Value(1), Value(1LL), false, false},
        {"byte", Value(static_cast<unsigned char>(3)), Value(static_cast<unsigned char>(3)), true,
         true},
        {"booleans", Value(true), Value(false), false, false},
        {"texts", Value("ab"), Value(std::string("ab")), true, true},
        {"text prefix", Value("ab"), Value("abc"), false, false},
        {"vector lengths", Value(ValueVector{Value(1)}), Value(ValueVector{Value(1), Value(2)}),
         false, false},
        {"vector elements", Value(ValueVector{Value(1), Value("x")}),
         Value(ValueVector{Value(1), Value("y")}), false, false},
        {"map subset", Value(ValueMap{{"a", Value(1)}}),
         Value(ValueMap{{"a", Value(1)}, {"b", Value(2)}}), true, false},
        {"map values", Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}), false,
         false},
        {"int key map subset", Value(ValueMapIntKey{{1, Value("x")}}),
         Value(ValueMapIntKey{{1, Value("x")}, {2, Value("y")}}), true, false},
        {"nested tolerance", Value(ValueMap{{"a", Value(ValueVector{Value(1.0)})}}),
         Value(ValueMap{{"a", Value(ValueVector{Value(1.0000001)})}}), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.aEqualsB);
        EXPECT_EQ(c.b == c.a, c.bEqualsA);
        EXPECT_EQ(c.a != c.b, !c.aEqualsB);
    }
}

// Comparing an object with itself gives true, whereas two separate NaN values are unequal in the
// table above.
TEST(Value, a_value_equals_itself_even_when_nan) {
    const Value nan(std::nan(""));
    EXPECT_TRUE(nan == nan);
}

// The text is cut before it is parsed, seven decimals after the first point and without rounding.
// An exponent after the cut is lost: "1.23456789e3" is read as 1.2345678. At most 255 characters
// are read, so a 1 with 299 zeros becomes a 1 with 254 zeros, or 1e254. With 248 zeros and a
// point, 249 characters are used and only 6 decimals still fit; with 240 zeros all seven do.
TEST(SsAtof, keeps_at_most_seven_decimals_of_the_text) {
    const std::string zeros240(240, '0');
    const std::string zeros248(248, '0');
    const struct {
        const char* name;
        std::string text;
        double expected;
    } cases[] = {
        {"plain", "12.5", 12.5},
        {"no number", "abc", 0.0},
        {"long decimals are cut", "3.14159265358", 3.1415926},
        {"exponent behind 8 decimals is lost", "1.23456789e3", 1.2345678},
        {"short exponent kept", "1.5e10", 1.5e10},
        {"white space and tail", "  -2.5x", -2.5},
        {"only the first point counts", "1.2.3", 1.2},
        {"300 digits read from the first 255", "1" + std::string(299, '0'), 1e254},
        {"point at 240 still cuts", zeros240 + ".123456789", 0.1234567},
        {"point at 248 is not cut", zeros248 + ".123456789", 0.123456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ss_atof(c.text.c_str()), c.expected);
    }
    EXPECT_EQ(ss_atof(nullptr), 0.0);
}

// The text starts and ends with a line break, and each level of nesting adds one tab. A nested
// container opens on its own line below its key or index. Each map here holds a single entry, so
// the expected text does not depend on the order in which a map is walked.
TEST(Value, description_indents_containers_with_tabs) {
    const struct {
        const char* name;
        Value value;
        const char* text;
    } cases[] = {
        {"none", Value(), "\n\n"},
        {"scalar", Value(2), "\n2\n"},
        {"empty vector", Value(ValueVector{}), "\n[\n]\n"},
        {"map", Value(ValueMap{{"a", Value(1)}}), "\n{\n\ta: 1\n}\n"},
        {"vector in map", Value(ValueMap{{"b", Value(ValueVector{Value(true)})}}),
         "\n{\n\tb: \n\t[\n\t\t0: true\n\t]\n}\n"},
        {"map in vector", Value(ValueVector{Value(1), Value(ValueMapIntKey{{7, Value("v")}})}),
         "\n[\n\t0: 1\n\t1: \n\t{\n\t\t7: v\n\t}\n]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.getDescription(), c.text);
    }
}

// A const value of another kind still has to return a reference, so it hands out an empty
// container and callers can look things up without checking the kind first.
TEST(Value, container_accessors_of_another_kind_read_empty) {
    const Value number(5);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());
}

TEST(Value, a_write_through_a_mistyped_accessor_is_never_read_back) {
    ValueMap reply;
    // The index operator adds a none value under "missing", and the write then goes to a map that
    // is not part of it. The value therefore stays none, as checked below.
    reply["missing"].asValueMap()["stray"] = Value(1);
    reply["number"] = Value(5);
    reply["number"].asValueVector().push_back(Value(2));
    reply["number"].asIntKeyMap()[3] = Value(3);

    EXPECT_EQ(reply["number"].getType(), Type::INTEGER);
    EXPECT_TRUE(reply["missing"].isNull());
    // Reads through other mistyped values must come back empty even after the stray writes above,
    // so nothing written that way may show up later.
    EXPECT_TRUE(reply["other"].asValueMap().empty());
    EXPECT_TRUE(reply["other"].asValueVector().empty());
    EXPECT_TRUE(reply["other"].asIntKeyMap().empty());
    // Null is one object shared by its users, so an entry left in its map would be seen by all of
    // them.
    const ValueMap& shared = Value::Null.asValueMap();
    EXPECT_TRUE(shared.empty());
}

// The counterpart of the test above: when the kind matches, the accessor returns the held
// container itself, so writes through two levels of calls stay in the tree.
TEST(Value, accessors_of_the_matching_kind_change_the_tree_in_place) {
    Value v(ValueMap{});
    v.asValueMap()["list"] = Value(ValueVector{});
    v.asValueMap()["list"].asValueVector().push_back(Value("x"));
    EXPECT_EQ(v.asValueMap().at("list").asValueVector().at(0).asString(), "x");
}

} // namespace
