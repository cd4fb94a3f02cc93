#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

#include <cstdint>
#include <string>

namespace slots_kelvo {

// One finished tournament of the player, with its prize.
class LiveHistoryInfo : public engine::Ref {
public:
    LiveHistoryInfo() = default;

    // Appends one new record per map of `list` to `history`, which is not
    // emptied first; the list holds the only reference to each new record.
    static void parseLiveHistory(const ValueVector& list, engine::Vector<LiveHistoryInfo*>& history);

    int64_t id = 1; // sent whole with the prize claim
    std::string tag;
    int32_t rank = -1;
    int64_t prize = 0;
    int64_t endTime = 0; // milliseconds since 1970
    bool claimed = false;
};

} // namespace slots_kelvo
