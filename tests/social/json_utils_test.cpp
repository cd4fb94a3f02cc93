/*
 * Checks the conversion between JSON text and engine values in both directions. Reading goes from
 * text, or from a rapidjson document parsed beforehand, to a Value, with a flag or return value
 * reporting success; writing produces compact text. The two directions are not fully symmetric,
 * since nulls are dropped on reading but written out, and integers too large for int come back as
 * text.
 */
#include "social/utils/JsonUtils.h"
#include "social/utils/JsonValueConverter.h"

#include <rapidjson/document.h>

#include "ValuePrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using vorn::utils::JsonUtils;

// The expectation is not fatal, so after a failed parse the caller still receives the value and
// its own comparison fails as well.
Value parsed(const std::string& text) {
    bool ok = false;
    Value value = JsonUtils::parse(text, &ok);
    EXPECT_TRUE(ok) << text;
    return value;
}

TEST(JsonUtilsTest, documents_become_engine_values) {
    struct Row {
        const char* text;
        Value expected;
    };
    // Nulls vanish from maps and lists alike, and the last of two equal keys wins. Integers stay
    // numbers only within the int range: 2147483647 remains an int, while 2147483648 becomes the
    // text "2147483648", keeping every digit. The smallest int is spelled as a subtraction because
    // the literal 2147483648 does not fit in an int.
    const Row rows[] = {
        {R"({"a":1,"b":[true,"x"]})", Value(ValueMap{{"a", Value(1)}, {"b", Value(ValueVector{Value(true), Value("x")})}})},
        {R"({"a":null,"b":2})", Value(ValueMap{{"b", Value(2)}})},
        {R"([1,null,2])", Value(ValueVector{Value(1), Value(2)})},
        {R"([1,2.5,"3"])", Value(ValueVector{Value(1), Value(2.5), Value("3")})},
        {R"({"a":1,"a":2})", Value(ValueMap{{"a", Value(2)}})},
        {R"({"id":12345678901234})", Value(ValueMap{{"id", Value("12345678901234")}})},
        {R"({"n":-3000000000})", Value(ValueMap{{"n", Value("-3000000000")}})},
        {R"([2147483647,-2147483648,2147483648,4294967295,18446744073709551615])",
         Value(ValueVector{Value(2147483647), Value(-2147483647 - 1), Value("2147483648"), Value("4294967295"),
                           Value("18446744073709551615")})},
        {R"({"s":"tab\there \"q\" \u00e9 \ud83c\udfb0"})", Value(ValueMap{{"s", Value("tab\there \"q\" \xc3\xa9 \xf0\x9f\x8e\xb0")}})},
        {R"({"nested":{"deeper":{"list":[{},[]]}}})",
         Value(ValueMap{{"nested", Value(ValueMap{{"deeper", Value(ValueMap{{"list", Value(ValueVector{Value(ValueMap{}), Value(ValueVector{})})}})}})}})},
        {" [ ] ", Value(ValueVector{})},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(parsed(row.text), row.expected) << row.text;
    }
}

TEST(JsonUtilsTest, numbers_that_are_not_whole_become_doubles) {
    const Value value = parsed("[1e2,1.0,-0.5,0.1]");
    const ValueVector& numbers = value.asValueVector();
    ASSERT_EQ(numbers.size(), 4u);
    // The notation decides the type, not the value: 1e2 and 1.0 are whole, yet become doubles.
    for (const Value& number : numbers) {
        EXPECT_EQ(number.getType(), Value::Type::DOUBLE);
    }
    // Exact comparison works because 100 and -0.5 have exact binary forms; 0.1 has none, so only
    // its type is checked.
    EXPECT_EQ(numbers[0].asDouble(), 100.0);
    EXPECT_EQ(numbers[2].asDouble(), -0.5);
}

TEST(JsonUtilsTest, a_string_keeps_its_length_including_nul_bytes) {
    const Value value = parsed(R"(["a\u0000b"])");
    EXPECT_EQ(value.asValueVector().at(0).asString(), std::string("a\0b", 3));
}

TEST(JsonUtilsTest, bad_documents_give_the_null_value_and_a_false_flag) {
    // The first four are valid JSON but are refused because the root must be an object or an
    // array. The rest are empty or malformed, apart from 1e999, which exceeds the range of a
    // double.
    const char* const texts[] = {
        "42", "\"text\"", "true", "null", "", "   ", R"({"a":1} x)", R"({"a":1)", "[1,]", "{a:1}", "[01]",
        "[1e999]",
    };
    for (const char* text : texts) {
        // Starts as true so that the check below passes only if parse itself clears the flag.
        bool ok = true;
        EXPECT_TRUE(JsonUtils::parse(text, &ok).isNull()) << text;
        EXPECT_FALSE(ok) << text;
    }
    EXPECT_TRUE(JsonUtils::parse("x").isNull()) << "the flag may be left out";
}

TEST(JsonUtilsTest, nesting_too_deep_is_refused_without_crashing) {
    // The brackets are balanced, so depth is the only reason to refuse this text.
    const int depth = 100000;
    bool ok = true;
    EXPECT_TRUE(JsonUtils::parse(std::string(depth, '[') + std::string(depth, ']'), &ok).isNull());
    EXPECT_FALSE(ok);

    // Nesting of exactly kMaxDepth is still accepted, so the limit is inclusive. The flag is false
    // from the first half and must be set back to true.
    const int allowed = vorn::utils::JsonValueConverter::kMaxDepth;
    EXPECT_FALSE(JsonUtils::parse(std::string(allowed, '[') + std::string(allowed, ']'), &ok).isNull());
    EXPECT_TRUE(ok);
}

TEST(JsonUtilsTest, the_map_form_replaces_the_map_only_with_an_object) {
    ValueMap map{{"kept", Value(1)}};
    // A true result means that the text was parsed, not that the map changed: an array succeeds
    // and leaves the map alone.
    EXPECT_TRUE(JsonUtils::parse("[1]", map));
    EXPECT_EQ(map, (ValueMap{{"kept", Value(1)}}));
    EXPECT_FALSE(JsonUtils::parse("{", map));
    EXPECT_EQ(map, (ValueMap{{"kept", Value(1)}}));
    EXPECT_TRUE(JsonUtils::parse(R"({"new":"x"})", map));
    // The old key is gone: the new object replaces the content and is not merged into it.
    EXPECT_EQ(map, (ValueMap{{"new", Value("x")}}));
}

TEST(JsonUtilsTest, an_already_parsed_document_converts_the_same_way) {
    rapidjson::Document document;
    document.Parse(R"({"id":"7","big":3000000000,"skip":null,"list":[1,null,"x"]})");
    ASSERT_FALSE(document.HasParseError());
    EXPECT_EQ(JsonUtils::json2Value(document),
              Value(ValueMap{{"id", Value("7")}, {"big", Value("3000000000")},
                             {"list", Value(ValueVector{Value(1), Value("x")})}}));

    // Parsing again replaces the document's root, now a bare number, which gives the null value as
    // it does from text.
    document.Parse("12");
    EXPECT_TRUE(JsonUtils::json2Value(document).isNull());
}

TEST(JsonUtilsTest, values_are_written_as_compact_json) {
    struct Row {
        Value value;
        const char* text;
    };
    const Row rows[] = {
        {Value(ValueMap{{"a", Value(1)}}), R"({"a":1})"},
        {Value(ValueVector{Value(true), Value(0.25)}), "[true,0.2500000000000000]"},
        {Value(ValueVector{Value(1.5f), Value(false), Value(-7)}), "[1.5000000,false,-7]"},
        {Value(ValueMap{{"q", Value("a\"b")}}), R"({"q":"a\"b"})"},
        {Value(ValueMap{}), "{}"},
        {Value(ValueVector{}), "[]"},
        {Value(ValueMap{{"x", Value()}}), R"({"x":null})"},
        {Value(ValueMapIntKey{{3, Value("c")}}), R"({"3":"c"})"},
        {Value(ValueMap{{"k\n", Value("\\ / \b\f\n\r\t \x01\x1f \xc3\xa9")}}),
         R"({"k\n":"\\ / \b\f\n\r\t \u0001\u001f )" "\xc3\xa9" R"("})"},
        {Value(ValueVector{Value(ValueVector{Value(ValueMap{})})}), "[[{}]]"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(JsonUtils::toJsonString(row.value), row.text);
    }
    EXPECT_EQ(JsonUtils::toJsonString(ValueMap{{"a", Value("b")}}), R"({"a":"b"})");
    EXPECT_EQ(JsonUtils::toJsonString(ValueVector{Value(1)}), "[1]");
}

TEST(JsonUtilsTest, written_text_parses_back_to_an_equal_value) {
    // Leaves out nulls, which parsing would drop, and covers the awkward cases instead: quotes, a
    // backslash, a control byte, multi-byte text, an empty list and an empty key.
    const Value original(ValueMap{
        {"name", Value("Ann \"A\" \\ \t\x02 \xe2\x82\xac")},
        {"count", Value(-12)},
        {"flags", Value(ValueVector{Value(true), Value(false), Value(ValueVector{})})},
        {"data", Value(ValueMap{{"_t", Value(2)}, {"", Value("empty key")}})},
    });
    EXPECT_EQ(parsed(JsonUtils::toJsonString(original)), original);
}

} // namespace
