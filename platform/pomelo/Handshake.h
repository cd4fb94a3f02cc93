#pragma once

#include "pomelo/RouteDictionary.h"

#include <cstddef>
#include <string>

namespace pomelo {

constexpr int kHandshakeOk = 200;

// The body of the client's handshake package.
std::string handshakeRequestBody();

struct HandshakeAnswer {
    // Seconds between heartbeats; 0 when the server wants none.
    double heartbeatSeconds = 0;
    RouteDictionary dict;
};

// Reads the server's handshake answer. False, with error set, when it is not
// JSON, its code is not 200, or its heartbeat or dictionary is malformed.
bool parseHandshakeAnswer(const char* data, size_t size, HandshakeAnswer& out, std::string& error);

} // namespace pomelo
