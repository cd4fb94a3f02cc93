/*
 * Translates between messages and their bytes: a flag byte with the type and a compression bit, an
 * id for requests and responses, a route for all types but responses, then the body up to the end.
 * A route found in the dictionary travels as a two-byte code, otherwise as a length byte and its
 * text. Encoder and decoder consult the same hasId and hasRoute, which keeps the two layouts in
 * step.
 */
#include "pomelo/MessageCodec.h"

namespace pomelo {

namespace {

constexpr uint8_t kRouteCompressed = 0x01;
constexpr int kTypeShift = 1;
constexpr uint8_t kTypeMask = 0x07;
// A 32-bit id never needs more than 5 groups of 7 bits.
constexpr int kMaxVarintBytes = 5;

bool hasId(MessageType type) {
    return type == MessageType::Request || type == MessageType::Response;
}

bool hasRoute(MessageType type) {
    return type != MessageType::Response;
}

// Writes 7 bits at a time, lowest first, with the top bit set while more follow: 300 becomes AC
// 02. Zero still takes one byte.
void writeVarint(uint32_t value, std::vector<uint8_t>& out) {
    do {
        uint8_t group = value & 0x7F;
        value >>= 7;
        if (value != 0) {
            group |= 0x80;
        }
        out.push_back(group);
    } while (value != 0);
}

bool readVarint(const uint8_t* data, size_t size, size_t& offset, uint32_t& value, std::string& error) {
    // Five groups hold 35 bits, so the sum is kept in 64 and checked against 32 bits at the end.
    uint64_t result = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
        if (offset >= size) {
            error = "message id is cut short";
            return false;
        }
        const uint8_t group = data[offset++];
        result |= uint64_t{group & 0x7Fu} << (7 * i);
        if ((group & 0x80) == 0) {
            if (result > 0xFFFFFFFFu) {
                error = "message id does not fit 32 bits";
                return false;
            }
            value = static_cast<uint32_t>(result);
            return true;
        }
    }
    error = "message id runs past 5 bytes";
    return false;
}

} // namespace

bool encodeMessage(const Message& message, const RouteDictionary& dict, std::vector<uint8_t>& out,
                   std::string& error) {
    uint16_t code = 0;
    const bool compressed = hasRoute(message.type) && dict.codeOf(message.route, code);
    // The length limit concerns only routes sent as text, whose size must fit one byte. Checking
    // before the first push_back leaves out unchanged on failure.
    if (hasRoute(message.type) && !compressed && message.route.size() > kMaxRouteLength) {
        error = "route \"" + message.route.substr(0, 40) + "...\" is longer than 255 bytes";
        return false;
    }
    out.push_back(static_cast<uint8_t>((static_cast<uint8_t>(message.type) << kTypeShift) |
                                       (compressed ? kRouteCompressed : 0)));
    if (hasId(message.type)) {
        writeVarint(message.id, out);
    }
    if (compressed) {
        out.push_back(static_cast<uint8_t>(code >> 8));
        out.push_back(static_cast<uint8_t>(code));
    } else if (hasRoute(message.type)) {
        out.push_back(static_cast<uint8_t>(message.route.size()));
        out.insert(out.end(), message.route.begin(), message.route.end());
    }
    out.insert(out.end(), message.body.begin(), message.body.end());
    return true;
}

bool decodeMessage(const uint8_t* data, size_t size, const RouteDictionary& dict, Message& out, std::string& error) {
    MessageView view;
    // Decodes through the view overload so that the format's rules live in one place, then copies
    // the fields.
    if (!decodeMessage(data, size, dict, view, error)) {
        return false;
    }
    out.type = view.type;
    out.id = view.id;
    out.route.assign(view.route);
    out.body.assign(view.body);
    return true;
}

bool decodeMessage(const uint8_t* data, size_t size, const RouteDictionary& dict, MessageView& out,
                   std::string& error) {
    if (size == 0) {
        error = "empty message";
        return false;
    }
    const uint8_t flag = data[0];
    // The compression bit and three type bits fill bits 0 to 3; the upper four must be zero.
    if ((flag >> (kTypeShift + 3)) != 0) {
        error = "message flag byte has unknown bits set";
        return false;
    }
    const uint8_t type = (flag >> kTypeShift) & kTypeMask;
    if (type > static_cast<uint8_t>(MessageType::Push)) {
        error = "unknown message type " + std::to_string(type);
        return false;
    }
    MessageView message;
    message.type = static_cast<MessageType>(type);
    const bool compressed = (flag & kRouteCompressed) != 0;
    if (compressed && !hasRoute(message.type)) {
        error = "a response carries no route to compress";
        return false;
    }
    size_t offset = 1;
    if (hasId(message.type) && !readVarint(data, size, offset, message.id, error)) {
        return false;
    }
    if (compressed) {
        // Cannot wrap around: offset starts at 1 with size at least 1, and readVarint does not
        // move it past size.
        if (size - offset < 2) {
            error = "route code is cut short";
            return false;
        }
        const uint16_t code = static_cast<uint16_t>((data[offset] << 8) | data[offset + 1]);
        offset += 2;
        const std::string* route = dict.routeOf(code);
        if (!route) {
            error = "route code " + std::to_string(code) + " is not in the handshake's dictionary";
            return false;
        }
        message.route = *route;
    } else if (hasRoute(message.type)) {
        // The first test guards the read of the length byte. With size 5 and offset 1, three bytes
        // follow that byte, so a length of 4 is refused.
        if (offset >= size || size - offset - 1 < data[offset]) {
            error = "route is cut short";
            return false;
        }
        const size_t length = data[offset++];
        message.route = std::string_view(reinterpret_cast<const char*>(data + offset), length);
        offset += length;
    }
    // Whatever remains is the body, possibly nothing.
    message.body = std::string_view(reinterpret_cast<const char*>(data + offset), size - offset);
    // Reached only when every part was read, so a failed decode leaves out as it was.
    out = message;
    return true;
}

} // namespace pomelo
