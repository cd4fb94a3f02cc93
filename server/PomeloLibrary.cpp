/*
 * Supplies the table of Pomelo functions that connection wrappers call: the pc_* functions, or the
 * table last chosen in their place.
 */
#include "server/PomeloLibrary.h"

namespace slots_kelvo {

const PomeloLibrary& PomeloLibrary::real() {
    // Filled by position, so the order must match the struct's fields; clientDisconnect and
    // clientJoin share a type, and swapping them would still compile.
    static const PomeloLibrary library{
        &pc_client_new,      &pc_client_destroy,      &pc_client_state,     &pc_connect_req_new,
        &pc_connect_req_destroy, &pc_client_connect2, &pc_client_disconnect, &pc_client_join,
        &pc_request_new,     &pc_request_destroy,     &pc_request,          &pc_add_listener,
        &pc_remove_listener,
    };
    return library;
}

namespace {
const PomeloLibrary* chosen = nullptr;
}

const PomeloLibrary& PomeloLibrary::active() {
    return chosen ? *chosen : real();
}

void PomeloLibrary::setActive(const PomeloLibrary* library) {
    chosen = library;
}

} // namespace slots_kelvo
