/*
 * Runs recorded traffic through the codec layers together. On the way in, hex becomes bytes,
 * PackageReader cuts them into packages, and the bodies go to the handshake parser or the message
 * decoder. The handshake has to be parsed first, because its route dictionary is an input to
 * decoding the messages after it. On the way out, a message is encoded and wrapped in a Data
 * package, then compared with the recorded request.
 */
#include "pomelo/Handshake.h"
#include "pomelo/MessageCodec.h"
#include "pomelo/PackageCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Bytes captured from the dev server's connector (tests/pomelo/tools/
// capture_wire.js): its handshake answer, a heartbeat, the response to a
// request of connector.testHandler.pushToMe, the push that request asked
// for, the response to connector.testHandler.kickMe and the kick.

using pomelo::Message;
using pomelo::MessageType;
using pomelo::Package;
using pomelo::PackageType;

namespace {

// Adjacent literals join into one string, so the line breaks mean nothing and may fall inside a
// package.
const char* const kReceived =
    "010002e07b22636f6465223a3230302c22737973223a7b22686561727462656174223a312c2264696374223a7b226361"
    "73696e6f2e636173696e6f48616e646c65722e656e74657247616d65223a312c22636f6e6e6563746f722e656e747279"
    "48616e646c65722e656e747279223a322c22636f6e6e6563746f722e7465737448616e646c65722e6b69636b4d65223a"
    "332c22636f6e6e6563746f722e7465737448616e646c65722e70757368546f4d65223a342c22676174652e6761746548"
    "616e646c65722e7175657279456e747279223a352c226f6e4b69636b223a362c226f6e42616c616e6365526f6f6d223a"
    "377d2c22726f757465546f436f6465223a7b22636173696e6f2e636173696e6f48616e646c65722e656e74657247616d"
    "65223a312c22636f6e6e6563746f722e656e74727948616e646c65722e656e747279223a322c22636f6e6e6563746f72"
    "2e7465737448616e646c65722e6b69636b4d65223a332c22636f6e6e6563746f722e7465737448616e646c65722e7075"
    "7368546f4d65223a342c22676174652e6761746548616e646c65722e7175657279456e747279223a352c226f6e4b6963"
    "6b223a362c226f6e42616c616e6365526f6f6d223a377d2c22636f6465546f526f757465223a7b2231223a2263617369"
    "6e6f2e636173696e6f48616e646c65722e656e74657247616d65222c2232223a22636f6e6e6563746f722e656e747279"
    "48616e646c65722e656e747279222c2233223a22636f6e6e6563746f722e7465737448616e646c65722e6b69636b4d65"
    "222c2234223a22636f6e6e6563746f722e7465737448616e646c65722e70757368546f4d65222c2235223a2267617465"
    "2e6761746548616e646c65722e7175657279456e747279222c2236223a226f6e4b69636b222c2237223a226f6e42616c"
    "616e6365526f6f6d227d2c226469637456657273696f6e223a2261397861356c635536454a7348673573487945725967"
    "3d3d222c2275736544696374223a747275657d7d030000000400000e04017b22636f6465223a3230307d0400000d0700"
    "077b22726f6f6d223a337d0400000e04027b22636f6465223a3230307d050000137b22726561736f6e223a2270696e6e"
    "6564227d";

// The request that was sent, its route uncompressed.
const char* const kSentRequest =
    "0400004c00011e636f6e6e6563746f722e7465737448616e646c65722e70757368546f4d657b22726f757465223a226f"
    "6e42616c616e6365526f6f6d222c22626f6479223a7b22726f6f6d223a337d7d";

// Two digits make one byte, so "4c" gives 76. The bound i + 1 leaves out an odd last digit, and a
// pair such as "zz" makes std::stoi throw.
std::vector<uint8_t> unhex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Feeds the whole stream at once and collects until next answers anything but Package. A stream
// that stops inside a package fails the hasPartial check, but the packages before it are still
// returned, so callers check the count themselves.
std::vector<Package> packagesOf(const std::vector<uint8_t>& stream) {
    pomelo::PackageReader reader;
    reader.feed(stream.data(), stream.size());
    std::vector<Package> packages;
    Package package;
    while (reader.next(package) == pomelo::PackageReader::Result::Package) {
        packages.push_back(package);
    }
    EXPECT_FALSE(reader.hasPartial());
    return packages;
}

} // namespace

TEST(ServerWireBytes, decode_into_handshake_heartbeat_replies_push_and_kick) {
    const std::vector<Package> packages = packagesOf(unhex(kReceived));
    // Fatal, since the code below indexes packages up to 5 and `types` has six entries.
    ASSERT_EQ(packages.size(), 6u);
    const PackageType types[] = {PackageType::Handshake, PackageType::Heartbeat, PackageType::Data,
                                 PackageType::Data,      PackageType::Data,      PackageType::Kick};
    for (size_t i = 0; i < packages.size(); ++i) {
        EXPECT_EQ(packages[i].type, types[i]) << "package " << i;
    }

    pomelo::HandshakeAnswer answer;
    std::string error;
    // The body is a byte vector with no terminating zero, so its length goes along with the
    // pointer.
    ASSERT_TRUE(pomelo::parseHandshakeAnswer(reinterpret_cast<const char*>(packages[0].body.data()),
                                             packages[0].body.size(), answer, error))
        << error;
    EXPECT_EQ(answer.heartbeatSeconds, 1);
    uint16_t code = 0;
    // codeOf reports whether the route is known and writes its number to `code`; the next test
    // enters the same pair, 4 for pushToMe, by hand.
    ASSERT_TRUE(answer.dict.codeOf("connector.testHandler.pushToMe", code));
    EXPECT_EQ(code, 4);

    struct Expected {
        MessageType type;
        uint32_t id;
        const char* route;
        const char* body;
    };
    // Responses carry no route and are matched to their request by id; a push has a route and id
    // 0. The push stands between the two responses, so the order of arrival is checked too.
    const Expected expected[] = {
        {MessageType::Response, 1, "", "{\"code\":200}"},
        {MessageType::Push, 0, "onBalanceRoom", "{\"room\":3}"},
        {MessageType::Response, 2, "", "{\"code\":200}"},
    };
    for (size_t i = 0; i < 3; ++i) {
        Message message;
        // Packages 2, 3 and 4 are the Data ines that hold messages.
        const Package& package = packages[2 + i];
        ASSERT_TRUE(decodeMessage(package.body.data(), package.body.size(), answer.dict, message, error)) << error;
        EXPECT_EQ(message.type, expected[i].type);
        EXPECT_EQ(message.id, expected[i].id);
        EXPECT_EQ(message.route, expected[i].route);
        EXPECT_EQ(message.body, expected[i].body);
    }
    // The kick's reason is the package body itself, with no message header to decode.
    EXPECT_EQ(text(packages[5].body), "{\"reason\":\"pinned\"}");
}

TEST(ServerWireBytes, request_encodes_as_sent_and_compresses_by_the_servers_dictionary) {
    Message request;
    request.type = MessageType::Request;
    request.id = 1;
    request.route = "connector.testHandler.pushToMe";
    request.body = "{\"route\":\"onBalanceRoom\",\"body\":{\"room\":3}}";
    std::vector<uint8_t> message;
    std::string error;
    // With an empty dictionary the route has no code and is written out in full, as in the
    // recorded request.
    ASSERT_TRUE(encodeMessage(request, pomelo::RouteDictionary(), message, error));
    std::vector<uint8_t> package;
    ASSERT_TRUE(encodePackage(PackageType::Data, message.data(), message.size(), package));
    EXPECT_EQ(package, unhex(kSentRequest));

    pomelo::RouteDictionary dict;
    dict.add("connector.testHandler.pushToMe", 4);
    // Emptied so that the four bytes examined below are the start of the second encoding.
    message.clear();
    ASSERT_TRUE(encodeMessage(request, dict, message, error));
    // The flag byte, id 1, then code 4 as two big-endian bytes, in place of the 30 characters of
    // the route. The body follows directly.
    const std::vector<uint8_t> head(message.begin(), message.begin() + 4);
    EXPECT_EQ(head, (std::vector<uint8_t>{0x01, 0x01, 0x00, 0x04}));
    EXPECT_EQ(std::string(message.begin() + 4, message.end()), request.body);
}
