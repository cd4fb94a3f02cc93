#pragma once

#include "pomelo/pomelo.h"

namespace slots_kelvo {

// The Pomelo library functions the connection wrapper calls, as one table so
// that a test can stand in for the library. `real()` is the pc_* functions;
// `active()` is what new wrappers use: the real one unless `setActive` chose
// another (which must outlive the wrappers made with it).
struct PomeloLibrary {
    pc_client_t* (*clientNew)();
    void (*clientDestroy)(pc_client_t*);
    int (*clientState)(const pc_client_t*);
    pc_connect_t* (*connectReqNew)(const struct sockaddr_in*);
    void (*connectReqDestroy)(pc_connect_t*);
    int (*clientConnect)(pc_client_t*, pc_connect_t*, pc_connect_cb);
    int (*clientDisconnect)(pc_client_t*);
    int (*clientJoin)(pc_client_t*);
    pc_request_t* (*requestNew)();
    void (*requestDestroy)(pc_request_t*);
    int (*request)(pc_client_t*, pc_request_t*, const char*, json_t*, pc_request_cb);
    int (*addListener)(pc_client_t*, const char*, pc_event_cb);
    void (*removeListener)(pc_client_t*, const char*, pc_event_cb);

    static const PomeloLibrary& real();
    static const PomeloLibrary& active();
    // Null goes back to the real library. Engine thread only.
    static void setActive(const PomeloLibrary* library);
};

} // namespace slots_kelvo
