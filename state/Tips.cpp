/*
 * Picks one tip text by a random draw.
 */
#include "state/Tips.h"

#include "state/SlotsController.h"

namespace slots_kelvo {

std::string Tips::getTip() const {
    if (texts.empty()) {
        return std::string();
    }
    if (texts.size() == 1) {
        return texts.front();
    }
    return texts[indexForDraw(SlotsController::getInstance()->generateRandom(), texts.size())];
}

size_t Tips::indexForDraw(int32_t draw, size_t count) {
    // Negating as unsigned avoids overflow for the smallest int; a draw of -7 among 3 texts gives
    // index 1. `count` must not be 0.
    const uint32_t magnitude = draw < 0 ? 0u - static_cast<uint32_t>(draw) : static_cast<uint32_t>(draw);
    return magnitude % count;
}

} // namespace slots_kelvo
