#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

#include <cstdint>

namespace slots_kelvo {

// One prize band of a tournament room: every rank from rankStart to
// rankEnd wins `prize` coins.
class LiveRoomAllPrize : public engine::Ref {
public:
    LiveRoomAllPrize() = default;

    // One new band per entry of `list` ("prize", "rankStart", "rankEnd"; an
    // entry that is not a map reads as 0s), in order; the returned list
    // holds the only reference to each.
    static engine::Vector<LiveRoomAllPrize*> parseAllPrize(const ValueVector& list);

    int64_t prize = 0;
    int32_t rankStart = 0;
    int32_t rankEnd = 0;
};

} // namespace slots_kelvo
