#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace slots_kelvo {

// One gift: a friend's app request (free spins, coins or a spell) or the
// game's own daily coin present. Plain record; its fields are read and
// written directly. `SlotsController::setGiftDesc` fills `desc` and `typeName`.
class Gift : public engine::Ref {
public:
    // Returns an autoreleased gift with the initial values below.
    static Gift* create();
    Gift() = default;

    int32_t objType = 0; // an OBJTYPE code
    std::string objectId;
    std::string desc;
    int32_t objCount = 0;
    std::string senderFacebookName;
    std::string senderFacebookId;
    std::string spareText;
    std::string receiverFacebookId;
    int64_t id = -1; // -1: the server does not hold this gift
    std::string typeName;
    bool localGift = false; // made on the device: its collection is never reported
    int32_t freeSpinBetIndex = 0;
};

} // namespace slots_kelvo
