#pragma once

#include "pomelo/pomelo.h"

#include <string>

namespace engine {
class Node;
class Ref;
} // namespace engine

namespace slots_kelvo {

// How the connection wrapper calls its targets: a null node and a pointer to
// one of the records below, valid for the duration of the call.
typedef void (engine::Ref::*SEL_PomeloCallback)(engine::Node*, void*);

// A registered target. The target is not retained: it must outlive its
// registrations.
struct PomeloContent_ {
    engine::Ref* target = nullptr;
    SEL_PomeloCallback callback = nullptr;
};

// A connect result: status 0 connected, anything else failed.
struct PomeloConnect_ {
    pc_connect_t* req = nullptr;
    int status = 0;
};

// A request's outcome: status 0 with the reply in `json`, anything else
// failed with `json` null. The library keeps the route and body on `req`.
// A target that keeps `json` takes its own reference.
struct PomeloResponse_ {
    pc_request_t* req = nullptr;
    int status = 0;
    json_t* json = nullptr;
};

// A push: its name and body (null for the library's own "disconnect").
struct PomeloEvent_ {
    std::string event;
    json_t* json = nullptr;
};

} // namespace slots_kelvo
