// Arbitrary bytes from a peer go through the package reader, and every whole
// data package through the message decoder with a small dictionary: nothing
// may crash, and a decoded message must encode back to the same bytes.
#include "pomelo/JsonBody.h"
#include "pomelo/MessageCodec.h"
#include "pomelo/PackageCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pomelo::RouteDictionary dict;
    dict.add("connector.entryHandler.entry", 1);
    dict.add("onKick", 2);
    // A small cap, so the fuzzer reaches the over-cap path too.
    pomelo::PackageReader reader(4096);
    // Fed in two parts, as a socket would deliver them.
    const size_t half = size / 2;
    reader.feed(data, half);
    reader.feed(data + half, size - half);
    pomelo::Package package;
    while (reader.next(package) == pomelo::PackageReader::Result::Package) {
        if (package.type != pomelo::PackageType::Data) {
            continue;
        }
        pomelo::Message message;
        std::string error;
        if (!pomelo::decodeMessage(package.body.data(), package.body.size(), dict, message, error)) {
            continue;
        }
        std::vector<uint8_t> again;
        // Routes with a code may have come uncompressed, and ids may have
        // come with redundant groups, so only a plain round trip must match.
        pomelo::RouteDictionary none;
        if (pomelo::encodeMessage(message, none, again, error)) {
            pomelo::Message back;
            if (!pomelo::decodeMessage(again.data(), again.size(), none, back, error) || back.id != message.id ||
                back.route != message.route || back.body != message.body || back.type != message.type) {
                std::abort();
            }
        }
        json_t* body = pomelo::parseJsonBody(message.body.data(), message.body.size(), error);
        json_decref(body);
    }
    return 0;
}
