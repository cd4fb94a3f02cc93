/*
 * Checks the JSON that opens a Pomelo connection and the parser used for JSON bodies. The
 * handshake tests cover both directions: the request text is parsed back and inspected, and a
 * table of answers is fed to the parser. Parsers here report failure twice, by their result and by
 * an error text, and the tests require the two to agree.
 */
#include "pomelo/Handshake.h"
#include "pomelo/JsonBody.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Handshake, request_names_the_client_and_sends_an_empty_user) {
    const std::string body = pomelo::handshakeRequestBody();
    json_t* json = json_loads(body.c_str(), 0, nullptr);
    ASSERT_NE(json, nullptr);
    EXPECT_TRUE(json_is_string(json_object_get(json_object_get(json, "sys"), "type")));
    EXPECT_TRUE(json_is_string(json_object_get(json_object_get(json, "sys"), "version")));
    const json_t* user = json_object_get(json, "user");
    // The key must be present with an empty object; leaving "user" out would fail json_is_object.
    EXPECT_TRUE(json_is_object(user) && json_object_size(user) == 0);
    json_decref(json);
}

TEST(Handshake, answer_gives_heartbeat_and_dictionary_or_an_error) {
    struct Case {
        const char* answer;
        bool accepted;
        double heartbeat;
    };
    // Only code 200 is accepted, and a missing "sys" or "heartbeat" counts as 0. A bad part
    // refuses the whole answer: route code 70000 is past 65535, the largest 16-bit value.
    const Case cases[] = {
        {"{\"code\":200,\"sys\":{\"heartbeat\":3,\"dict\":{\"a.b.c\":1}}}", true, 3},
        {"{\"code\":200,\"sys\":{\"heartbeat\":0.25}}", true, 0.25},
        {"{\"code\":200,\"sys\":{}}", true, 0},
        {"{\"code\":200}", true, 0},
        {"{\"code\":500,\"sys\":{\"heartbeat\":3}}", false, 0},
        {"{\"code\":501}", false, 0},
        {"{\"sys\":{\"heartbeat\":3}}", false, 0},
        {"{\"code\":200,\"sys\":{\"heartbeat\":\"3\"}}", false, 0},
        {"{\"code\":200,\"sys\":{\"heartbeat\":-1}}", false, 0},
        {"{\"code\":200,\"sys\":{\"dict\":{\"a\":70000}}}", false, 0},
        {"{\"code\":200", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        pomelo::HandshakeAnswer answer;
        std::string error;
        EXPECT_EQ(pomelo::parseHandshakeAnswer(c.answer, std::strlen(c.answer), answer, error), c.accepted)
            << c.answer;
        EXPECT_EQ(error.empty(), c.accepted) << c.answer;
        if (c.accepted) {
            EXPECT_EQ(answer.heartbeatSeconds, c.heartbeat) << c.answer;
        }
    }
}

// Unlike json_loads with flags 0, this parser takes scalars at the top level, but a second value
// after the first is refused.
TEST(JsonBody, any_json_value_parses_and_anything_else_is_an_error) {
    const char* good[] = {"{\"code\":200}", "[1]", "3", "\"text\"", "null"};
    for (const char* text : good) {
        std::string error;
        json_t* json = pomelo::parseJsonBody(text, std::strlen(text), error);
        EXPECT_NE(json, nullptr) << text;
        // json_decref ignores null, so a failed expectation above doesn't crash the loop.
        json_decref(json);
    }
    const char* bad[] = {"", "{", "{\"a\":}", "\xff\xfe", "{} {}"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(pomelo::parseJsonBody(text, std::strlen(text), error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
