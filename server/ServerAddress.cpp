/*
 * Reads a host and port from a JSON object, writing the result only after both pass their checks.
 */
#include "server/ServerAddress.h"

#include <arpa/inet.h>
#include <jansson.h>

namespace slots_kelvo {

bool ServerAddress::read(const json_t* json, ServerAddress& out) {
    const json_t* host = json_object_get(json, "host");
    const json_t* port = json_object_get(json, "port");
    if (!json_is_string(host) || !json_is_integer(port)) {
        return false;
    }
    in_addr parsed{};
    // inet_pton takes exactly four dotted decimals, unlike inet_addr ("1" or "0x7f.1").
    if (inet_pton(AF_INET, json_string_value(host), &parsed) != 1) {
        return false;
    }
    // Range-checked at jansson's own integer width before narrowing: 4294967376 cast straight to a
    // 32-bit int would become 80 and pass.
    const json_int_t number = json_integer_value(port);
    if (number < 1 || number > 65535) {
        return false;
    }
    out.host = json_string_value(host);
    out.port = static_cast<int>(number);
    return true;
}

} // namespace slots_kelvo
