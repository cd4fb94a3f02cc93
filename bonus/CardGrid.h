#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace slots_kelvo {

// The first card, in the order of `centres`, whose rectangle of `size`
// around its centre holds `point` (edges included); -1 for none.
inline int cardUnder(const std::vector<engine::Vec2>& centres, const engine::Size& size, const engine::Vec2& point) {
    for (size_t card = 0; card < centres.size(); ++card) {
        const engine::Vec2& centre = centres[card];
        if (point.x >= centre.x - size.width / 2 && point.x <= centre.x + size.width / 2 &&
            point.y >= centre.y - size.height / 2 && point.y <= centre.y + size.height / 2) {
            return static_cast<int>(card);
        }
    }
    return -1;
}

} // namespace slots_kelvo
