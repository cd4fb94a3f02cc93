/*
 * Pins down the binary layout of Pomelo messages, first against hand-written bytes and then by
 * encoding and decoding again. A message is a flag byte, an id for requests and responses, a route
 * for all but responses, and then the body. Routes found in the shared dictionary travel as a
 * two-byte code, others as a length byte and text. Both directions therefore need the same
 * dictionary, which the tests build afresh for each call. The last test covers loading such a
 * dictionary from JSON.
 */
#include "pomelo/MessageCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pomelo::Message;
using pomelo::MessageType;
using pomelo::RouteDictionary;

namespace {

std::vector<uint8_t> cat(std::vector<uint8_t> head, const std::string& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

RouteDictionary dictionary() {
    RouteDictionary dict;
    // The two bytes differ, so a swapped byte order would show: the code must appear on the wire
    // as 01 02.
    dict.add("connector.entryHandler.entry", 0x0102);
    dict.add("onKick", 3);
    return dict;
}

Message message(MessageType type, uint32_t id, const std::string& route, const std::string& body) {
    Message m;
    m.type = type;
    m.id = id;
    m.route = route;
    m.body = body;
    return m;
}

} // namespace

TEST(MessageCodec, encodes_each_type_as_the_wire_lays_it_out) {
    struct Case {
        const char* name;
        Message message;
        std::vector<uint8_t> expected;
    };
    const std::string gate = "gate.gateHandler.queryEntry";
    // The flag byte is the type shifted left by one, plus 1 for a compressed route: push is 3, so
    // 3 * 2 + 1 = 0x07. Ids go out seven bits at a time, lowest first, with the high bit set while
    // more follow: 300 = 2 * 128 + 44 gives 0xAC, 0x02. The notify's id 9 and the response's route
    // "x" must be dropped.
    const Case cases[] = {
        {"request, plain route", message(MessageType::Request, 1, gate, "{\"uid\":\"1\"}"),
         cat(cat({0x00, 0x01, static_cast<uint8_t>(gate.size())}, gate), "{\"uid\":\"1\"}")},
        {"request, id over 127", message(MessageType::Request, 300, gate, "{}"),
         cat(cat({0x00, 0xAC, 0x02, static_cast<uint8_t>(gate.size())}, gate), "{}")},
        {"request, compressed route", message(MessageType::Request, 2, "connector.entryHandler.entry", "{}"),
         cat({0x01, 0x02, 0x01, 0x02}, "{}")},
        {"notify has no id", message(MessageType::Notify, 9, "a.b", "{}"), cat({0x02, 3, 'a', '.', 'b'}, "{}")},
        {"response has no route", message(MessageType::Response, 0xFFFFFFFF, "x", "{}"),
         cat({0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "{}")},
        {"push, compressed route", message(MessageType::Push, 0, "onKick", "{\"r\":1}"),
         cat({0x07, 0x00, 0x03}, "{\"r\":1}")},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(encodeMessage(c.message, dictionary(), out, error)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(MessageCodec, decodes_what_it_encodes) {
    // Ids sit at the length steps: 127 is the last to fit one byte, 128 needs two and 16384 three.
    // A 255-byte route is the longest its length byte can describe. Fields that the wire doesn't
    // carry are left at 0 or empty, so that every field can be compared afterwards.
    const Message messages[] = {
        message(MessageType::Request, 127, "area.playerHandler.move", "{\"x\":1}"),
        message(MessageType::Request, 128, "connector.entryHandler.entry", ""),
        message(MessageType::Response, 16384, "", "[1,2]"),
        message(MessageType::Push, 0, "onBalanceRoom", "{}"),
        message(MessageType::Push, 0, "onKick", "{\"reason\":\"x\"}"),
        message(MessageType::Notify, 0, std::string(255, 'r'), "null"),
    };
    for (const Message& m : messages) {
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(encodeMessage(m, dictionary(), out, error));
        Message back;
        ASSERT_TRUE(decodeMessage(out.data(), out.size(), dictionary(), back, error)) << error;
        EXPECT_EQ(back.type, m.type);
        EXPECT_EQ(back.id, m.id);
        EXPECT_EQ(back.route, m.route);
        EXPECT_EQ(back.body, m.body);
    }
}

TEST(MessageCodec, route_over_255_bytes_is_refused) {
    std::vector<uint8_t> out;
    std::string error;
    // 256 would wrap to 0 in the one-byte length. The route isn't in the dictionary, so it can't
    // be sent as a code either.
    EXPECT_FALSE(encodeMessage(message(MessageType::Request, 1, std::string(256, 'r'), "{}"), dictionary(), out, error));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(error.empty());
}

TEST(MessageCodec, malformed_messages_are_rejected_with_a_reason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    // Each entry breaks one rule. 0x14 is a response (0x04) with an extra bit, 0x08 is type 4, and
    // 0x05 marks a response as having a compressed route. In the id over 32 bits, four bytes
    // supply 28 bits and 0x1F adds five more, making 33. The last entry announces five route bytes
    // where two remain.
    const Case cases[] = {
        {"empty", {}},
        {"unknown flag bit", {0x14, 0x01, '{', '}'}},
        {"type 4", {0x08, 0x01, '{', '}'}},
        {"compressed response", {0x05, 0x01, 0x00, 0x01}},
        {"id cut short", {0x04, 0x80}},
        {"id missing", {0x04}},
        {"id past 5 bytes", {0x04, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"id over 32 bits", {0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}},
        {"route code cut short", {0x07, 0x01}},
        {"route code not in the dictionary", {0x07, 0x00, 0x09, '{', '}'}},
        {"route length missing", {0x06}},
        {"route longer than the message", {0x06, 0x05, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        Message out;
        std::string error;
        // For the empty entry data() may be null, so the decoder has to look at the size before
        // reading.
        EXPECT_FALSE(decodeMessage(c.data.data(), c.data.size(), dictionary(), out, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(RouteDictionary, reads_the_handshake_table_and_rejects_bad_codes) {
    struct Case {
        const char* json;
        bool valid;
    };
    // Codes must be integers that fit 16 bits: 65535 passes and 65536 doesn't.
    const Case cases[] = {
        {"{\"a.b.c\": 1, \"onKick\": 65535}", true},
        {"{}", true},
        {"[1]", false},
        {"{\"a\": -1}", false},
        {"{\"a\": 65536}", false},
        {"{\"a\": \"1\"}", false},
        {"{\"a\": 1.5}", false},
    };
    for (const Case& c : cases) {
        json_t* json = json_loads(c.json, 0, nullptr);
        ASSERT_NE(json, nullptr) << c.json;
        RouteDictionary dict;
        // A marker for what happens to earlier entries: an accepted table replaces the whole
        // dictionary, so even {} must remove it.
        dict.add("kept", 7);
        std::string error;
        EXPECT_EQ(RouteDictionary::fromJson(json, dict, error), c.valid) << c.json;
        EXPECT_EQ(dict.routeOf(7) != nullptr, !c.valid) << "a rejected table leaves the old one: " << c.json;
        json_decref(json);
    }
    RouteDictionary dict;
    std::string error;
    json_t* json = json_loads("{\"a.b.c\": 258}", 0, nullptr);
    ASSERT_TRUE(RouteDictionary::fromJson(json, dict, error));
    // Released before the lookups, so the dictionary can't rely on strings owned by the JSON tree.
    json_decref(json);
    uint16_t code = 0;
    ASSERT_TRUE(dict.codeOf("a.b.c", code));
    EXPECT_EQ(code, 258);
    // An assertion, not an expectation, because the next statement dereferences the pointer.
    ASSERT_NE(dict.routeOf(258), nullptr);
    EXPECT_EQ(*dict.routeOf(258), "a.b.c");
    EXPECT_FALSE(dict.codeOf("x", code));
}
