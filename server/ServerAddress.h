#pragma once

#include <string>

typedef struct json_t json_t;

namespace slots_kelvo {

// Where a gate document or a gate reply sends the client: "host" a dotted
// IPv4 address, "port" a JSON integer from 1 to 65535.
struct ServerAddress {
    std::string host;
    int port = 0;

    // False, leaving `out` as it was, when either is missing or unusable.
    static bool read(const json_t* json, ServerAddress& out);
};

} // namespace slots_kelvo
