#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace slots_kelvo {

// One object that an offer delivers.
class ShopObject : public engine::Ref {
public:
    // How many coins, spins or spells.
    int64_t objCount = 0;
    // Bonus percent shown with the offer.
    int extraPercentage = 0;
    // An OBJTYPE code; -1 until a reader sets it.
    int objType = -1;
};

} // namespace slots_kelvo
