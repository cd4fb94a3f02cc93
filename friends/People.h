#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace slots_kelvo {

// One person of a friend list or of a leaderboard: the gifts dialog makes
// one for each friend who may still be sent a gift and the friend picker
// marks the chosen ones; the leaderboard makes one for each ranked player.
// Plain record; its fields are read and written directly.
class People : public engine::Ref {
public:
    // Autoreleased: texts empty, rank and level 0, not chosen.
    static People* create();

    std::string uid; // the social-network user id
    std::string name;
    int32_t rank = 0;
    int32_t level = 0;
    bool chosen = false; // a recipient in the friend picker

protected:
    People() = default;
};

} // namespace slots_kelvo
