#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace slots_kelvo {

// What a screen offers to share: the reward won, by whom and of which share
// type. Plain record; its fields are read and written directly.
class ShareParameter : public engine::Ref {
public:
    // Returns an autoreleased parameter with the initial values below.
    static ShareParameter* create();
    ShareParameter() = default;

    // Fills the title's "%s" after the reward: a game's name or a machine's title.
    std::string name;
    int32_t level = 0; // not read by the share
    int64_t coins = -1; // below 0: no coins won
    int32_t bombs = 0;
    int32_t wilds = 0;
    int32_t boost5 = 0;
    // The key of the share template.
    std::string type;
    // For "unlock": fills the image location's "%s" (the machine's tag).
    std::string key;
};

} // namespace slots_kelvo
