/*
 * Checks how jansson trees become the Value trees held by a SlotsKelvoResponse. Text goes through
 * parse() into an owning pointer, ReplyConversion copies it into values, and sameTree() compares
 * the result with an expected tree by kind as well as content. Replies are autoreleased, so the
 * fixture keeps a pool open for the whole test. The later tests cover filling existing containers,
 * the nesting cap, lenient reading of codes and the lifetime of a reply.
 */
#include "server/ReplyConversion.h"
#include "server/SlotsKelvoResponse.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <climits>
#include <memory>
#include <string>

namespace {

using slots_kelvo::ReplyConversion;
using slots_kelvo::SlotsKelvoResponse;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;
using Type = Value::Type;

// Gives back one reference; jansson frees the tree once the last one is gone.
struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

Json parse(const std::string& text) {
    json_error_t error;
    Json json(json_loadb(text.data(), text.size(), JSON_DECODE_ANY | JSON_ALLOW_NUL, &error));
    EXPECT_TRUE(json) << text << ": " << error.text;
    return json;
}

// Equal kinds all the way down, and equal in both directions (map equality
// alone is one-sided).
::testing::AssertionResult sameTree(const Value& actual, const Value& expected) {
    // Checked first, so that the branches below can read both sides with the same accessor.
    if (actual.getType() != expected.getType()) {
        return ::testing::AssertionFailure() << "kind " << static_cast<int>(actual.getType()) << " instead of "
                                             << static_cast<int>(expected.getType()) << actual.getDescription();
    }
    if (actual.getType() == Type::MAP) {
        // With equal sizes, finding every expected key also proves that there is no extra one.
        if (actual.asValueMap().size() != expected.asValueMap().size()) {
            return ::testing::AssertionFailure() << "map sizes differ" << actual.getDescription();
        }
        for (const auto& [key, value] : expected.asValueMap()) {
            auto found = actual.asValueMap().find(key);
            if (found == actual.asValueMap().end()) {
                return ::testing::AssertionFailure() << "no key '" << key << "'";
            }
            // Each level adds its place on the way out, so a mismatch in user.tags[1] ends with:
            // at [1] under 'tags' under 'user'.
            if (auto inner = sameTree(found->second, value); !inner) {
                return inner << " under '" << key << "'";
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (actual.getType() == Type::VECTOR) {
        // Has to come before the loop, which indexes both sides with the same i.
        if (actual.asValueVector().size() != expected.asValueVector().size()) {
            return ::testing::AssertionFailure() << "vector sizes differ" << actual.getDescription();
        }
        for (size_t i = 0; i < expected.asValueVector().size(); ++i) {
            if (auto inner = sameTree(actual.asValueVector()[i], expected.asValueVector()[i]); !inner) {
                return inner << " at [" << i << "]";
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (actual != expected) {
        return ::testing::AssertionFailure() << "'" << actual.asString() << "' instead of '" << expected.asString()
                                             << "'";
    }
    return ::testing::AssertionSuccess();
}

// Arrays of `levels` nested containers around the object {"leaf": 1}, which
// is one level more.
std::string nested(int levels) {
    // nested(2) gives [[{"leaf":1}]], which is three levels.
    return std::string(levels, '[') + "{\"leaf\":1}" + std::string(levels, ']');
}

class ReplyConversionTest : public ::testing::Test {
protected:
    // Receives the replies that conversions autorelease and releases them when the test ends, so
    // tests use them without retaining.
    engine::AutoreleasePool _pool;
};

TEST_F(ReplyConversionTest, server_json_becomes_the_value_tree_of_matching_kinds) {
    struct Case {
        const char* json;
        ValueMap expected;
    };
    const Case cases[] = {
        {R"({"code":200,"user":{"coins":5,"name":"x","tags":[1,2.5,true,null]}})",
         {{"code", Value(200LL)},
          {"user", Value(ValueMap{{"coins", Value(5LL)},
                                  {"name", Value("x")},
                                  {"tags", Value(ValueVector{Value(1LL), Value(2.5), Value(true), Value()})}})}}},
        {R"({"id":9223372036854775807,"low":-9223372036854775808,"fb":10153456789012345})",
         {{"id", Value(LLONG_MAX)}, {"low", Value(LLONG_MIN)}, {"fb", Value(10153456789012345LL)}}},
        {R"({"real":2.0,"zero":0.0,"big":1e308,"tiny":-4.9e-324,"off":false})",
         {{"real", Value(2.0)}, {"zero", Value(0.0)}, {"big", Value(1e308)}, {"tiny", Value(-4.9e-324)},
          {"off", Value(false)}}},
        {R"({"obj":{},"arr":[],"text":"","nested":[[],[{}]]})",
         {{"obj", Value(ValueMap{})},
          {"arr", Value(ValueVector{})},
          {"text", Value("")},
          {"nested", Value(ValueVector{Value(ValueVector{}), Value(ValueVector{Value(ValueMap{})})})}}},
        {R"({"name":"caf\u00e9 \ud83c\udfb0","cut":"ab\u0000cd","":"empty key"})",
         {{"name", Value("caf\xC3\xA9 \xF0\x9F\x8E\xB0")}, {"cut", Value("ab")}, {"", Value("empty key")}}},
        {"{}", {}},
    };
    for (const Case& c : cases) {
        Json json = parse(c.json);
        // The caller keeps ownership of the JSON; the smart pointer frees it at the end of each
        // round.
        SlotsKelvoResponse* response = ReplyConversion::convert(json.get());
        ASSERT_NE(response, nullptr) << c.json;
        EXPECT_TRUE(sameTree(Value(response->result), Value(c.expected))) << c.json;
    }
}

TEST_F(ReplyConversionTest, json_that_is_not_an_object_gives_an_empty_reply_and_null_gives_none) {
    // The text null parses to a real JSON node, so it gives an empty reply. Only a null pointer
    // gives no reply.
    for (const char* text : {"[1,2]", "5", "\"text\"", "null", "true"}) {
        Json json = parse(text);
        SlotsKelvoResponse* response = ReplyConversion::convert(json.get());
        ASSERT_NE(response, nullptr) << text;
        EXPECT_TRUE(response->result.empty()) << text;
    }
    EXPECT_EQ(ReplyConversion::convert(nullptr), nullptr);
}

TEST_F(ReplyConversionTest, filling_keeps_what_the_container_held) {
    ValueMap map{{"code", Value(500)}, {"kept", Value("yes")}};
    // A key in the JSON replaces the old value, and other keys stay. The old 500 becomes a long
    // long 200.
    EXPECT_TRUE(ReplyConversion::convertToValueMap(parse(R"({"code":200,"new":[1]})").get(), map));
    EXPECT_TRUE(sameTree(Value(map), Value(ValueMap{{"code", Value(200LL)},
                                                    {"kept", Value("yes")},
                                                    {"new", Value(ValueVector{Value(1LL)})}})));
    // A root of the wrong kind, or a null pointer, adds nothing and still returns true. False is
    // the answer for nesting past the cap.
    EXPECT_TRUE(ReplyConversion::convertToValueMap(parse("[1]").get(), map));
    EXPECT_TRUE(ReplyConversion::convertToValueMap(nullptr, map));
    EXPECT_EQ(map.size(), 3u);

    ValueVector vector{Value("first")};
    // Vectors are appended to, so "first" keeps its place at the front.
    EXPECT_TRUE(ReplyConversion::convertToValueVector(parse(R"([2,{"a":null}])").get(), vector));
    EXPECT_TRUE(ReplyConversion::convertToValueVector(parse(R"({"a":1})").get(), vector));
    EXPECT_TRUE(ReplyConversion::convertToValueVector(nullptr, vector));
    EXPECT_TRUE(sameTree(Value(vector),
                         Value(ValueVector{Value("first"), Value(2LL), Value(ValueMap{{"a", Value()}})})));
}

TEST_F(ReplyConversionTest, nesting_past_the_cap_makes_no_reply_and_changes_nothing) {
    const int cap = ReplyConversion::kMaxNesting;
    // The reply object is level 1, the innermost {"leaf":1} level cap.
    const std::string fits = "{\"deep\":" + nested(cap - 2) + "}";
    const std::string tooDeep = "{\"deep\":" + nested(cap - 1) + "}";

    SlotsKelvoResponse* response = ReplyConversion::convert(parse(fits).get());
    ASSERT_NE(response, nullptr);
    // The parsed JSON is already freed here, but the reply lives on in the fixture's pool, so
    // pointers into it stay valid.
    const Value* inner = &response->result["deep"];
    // Steps through the arrays at levels 2 to cap - 1 and stops on the leaf object.
    for (int level = 2; level < cap; ++level) {
        ASSERT_EQ(inner->getType(), Type::VECTOR) << level;
        inner = &inner->asValueVector().at(0);
    }
    EXPECT_EQ(inner->asValueMap().at("leaf").asLongLong(), 1);

    EXPECT_EQ(ReplyConversion::convert(parse(tooDeep).get()), nullptr);

    ValueMap map{{"kept", Value(1)}};
    // "a" lies well within the cap, yet it must not reach the map either: a refused fill leaves
    // the container as it was.
    EXPECT_FALSE(ReplyConversion::convertToValueMap(parse("{\"a\":2,\"deep\":" + nested(cap - 1) + "}").get(), map));
    EXPECT_TRUE(sameTree(Value(map), Value(ValueMap{{"kept", Value(1)}})));

    ValueVector vector{Value(1)};
    // The outer array counts as level 1, so the leaf lands at cap + 1. The 2 in front of it must
    // not be appended.
    EXPECT_FALSE(ReplyConversion::convertToValueVector(parse("[2," + nested(cap - 1) + "]").get(), vector));
    EXPECT_EQ(vector.size(), 1u);
}

TEST_F(ReplyConversionTest, a_cycle_built_in_memory_ends_at_the_cap) {
    // jansson refuses an object inside itself, but not one inside its own child.
    Json object(json_object());
    Json array(json_array());
    // json_object_set and json_array_append add references of their own, so both smart pointers
    // still own theirs.
    ASSERT_EQ(json_object_set(object.get(), "loop", array.get()), 0);
    ASSERT_EQ(json_array_append(array.get(), object.get()), 0);
    // The walk alternates between object and array without end, so only the level count stops it.
    EXPECT_EQ(ReplyConversion::convert(object.get()), nullptr);
    // Breaks the cycle. Otherwise object and array would keep each other alive after both smart
    // pointers let go.
    json_array_clear(array.get());
}

TEST_F(ReplyConversionTest, code_reads_alike_from_server_and_device_replies_and_leniently_when_mistyped) {
    struct Case {
        const char* json;
        int code;
    };
    // Reals lose their fraction, number text is parsed and true counts as 1. Null, containers and
    // an absent code read as 0. 4294967496 is 2^32 + 200, so its low 32 bits give 200.
    const Case cases[] = {
        {R"({"code":200})", 200},
        {R"({"code":500,"errMsg":"x"})", 500},
        {R"({"code":200.9})", 200},
        {R"({"code":"404"})", 404},
        {R"({"code":true})", 1},
        {R"({"code":null})", 0},
        {R"({"code":{"value":200}})", 0},
        {R"({"code":[200]})", 0},
        {R"({})", 0},
        {R"({"code":4294967496})", 200},
    };
    for (const Case& c : cases) {
        // The parsed JSON is freed at the end of this statement, so the reply must hold its own
        // copies.
        SlotsKelvoResponse* response = ReplyConversion::convert(parse(c.json).get());
        ASSERT_NE(response, nullptr) << c.json;
        EXPECT_EQ(response->result["code"].asInt(), c.code) << c.json;
    }

    SlotsKelvoResponse* device = ReplyConversion::successResponse();
    ASSERT_NE(device, nullptr);
    // Replies made on the device hold the code as an int, parsed ones as a long long. sameTree()
    // would notice a different kind, while asInt() reads both alike.
    EXPECT_TRUE(sameTree(Value(device->result), Value(ValueMap{{"code", Value(200)}})));
    EXPECT_EQ(device->result["code"].asInt(), 200);

    SlotsKelvoResponse* failure = ReplyConversion::errorResponse(500, "disconnect");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(sameTree(Value(failure->result), Value(ValueMap{{"code", Value(500)}, {"errMsg", Value("disconnect")}})));
}

TEST_F(ReplyConversionTest, a_reply_lives_until_the_pool_drains_unless_retained) {
    SlotsKelvoResponse* kept = nullptr;
    {
        // The newest pool takes the autoreleased objects, so this reply belongs to it and not to
        // the fixture's pool.
        engine::AutoreleasePool frame;
        SlotsKelvoResponse* response = ReplyConversion::successResponse();
        ASSERT_NE(response, nullptr);
        EXPECT_TRUE(frame.contains(response));
        // Autorelease only postpones the release, so the count is still 1. retain() makes it 2,
        // and the pool's end at the closing brace brings it back to 1.
        EXPECT_EQ(response->getReferenceCount(), 1u);
        response->retain();
        kept = response;
    }
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->result["code"].asInt(), 200);
    // Gives back the last reference, so kept must not be used afterwards.
    kept->release();
}

} // namespace
