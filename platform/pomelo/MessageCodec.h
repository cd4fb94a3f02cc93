#pragma once

#include "pomelo/RouteDictionary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pomelo {

// The message inside a data package: a flag byte (bit 0: route compressed,
// bits 1 to 3: type), a varint id for requests and responses, the route for
// requests, notifies and pushes, then the body.
enum class MessageType : uint8_t { Request = 0, Notify = 1, Response = 2, Push = 3 };

struct Message {
    MessageType type = MessageType::Request;
    uint32_t id = 0;     // requests and responses only
    std::string route;   // requests, notifies and pushes only
    std::string body;    // JSON text
};

// A decoded message whose route and body are read in place: in the package
// decoded and in the dictionary, which must outlive it.
struct MessageView {
    MessageType type = MessageType::Request;
    uint32_t id = 0;
    std::string_view route;
    std::string_view body;
};

constexpr size_t kMaxRouteLength = 255;

// Appends the message to out, its route compressed when the dictionary has
// it. False, with error set and out unchanged, for a route over 255 bytes.
bool encodeMessage(const Message& message, const RouteDictionary& dict, std::vector<uint8_t>& out,
                   std::string& error);

// Reads one message filling a whole data package body. False, with error
// set, for a bad flag byte, a bad or truncated varint, a truncated route, or
// a route code the dictionary lacks.
bool decodeMessage(const uint8_t* data, size_t size, const RouteDictionary& dict, Message& out, std::string& error);
// The same without copying the route and body.
bool decodeMessage(const uint8_t* data, size_t size, const RouteDictionary& dict, MessageView& out,
                   std::string& error);

} // namespace pomelo
