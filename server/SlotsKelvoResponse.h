#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace slots_kelvo {

// One outcome of the game-server client, as the data of the custom event
// that announces it: a server reply or push converted from JSON, or a reply
// made on the device. Listeners read result["code"].asInt() first (200 is
// success; "code" is LONGLONG from the server and INTEGER from the device).
class SlotsKelvoResponse : public engine::Ref {
public:
    // A new reply with an empty result, autoreleased: a listener that keeps
    // it beyond the current frame takes a reference.
    static SlotsKelvoResponse* create();

    // Reply logging hook; has no effect.
    void dump();

    // The reply map; listeners may read and change it in place.
    ValueMap result;
    // The number of the request this answers, as the request operation
    // returned it; 0 for pushes, login steps and replies made on the device.
    std::uintptr_t requestNumber = 0;

private:
    SlotsKelvoResponse() = default;
};

} // namespace slots_kelvo
