/*
 * Makes reply objects that come back autoreleased, or null when the allocation fails, so callers
 * check before filling the map.
 */
#include "server/SlotsKelvoResponse.h"

#include <new>

namespace slots_kelvo {

SlotsKelvoResponse* SlotsKelvoResponse::create() {
    SlotsKelvoResponse* response = new (std::nothrow) SlotsKelvoResponse();
    if (response) {
        response->autorelease();
    }
    return response;
}

void SlotsKelvoResponse::dump() {
    dump_result(result);
}

} // namespace slots_kelvo
