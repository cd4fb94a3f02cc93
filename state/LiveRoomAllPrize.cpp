/*
 * Turns a reply's prize bands into records in reply order, without sorting them or checking that
 * their ranks join up.
 */
#include "state/LiveRoomAllPrize.h"

#include "state/ValueMapLookup.h"

namespace slots_kelvo {

engine::Vector<LiveRoomAllPrize*> LiveRoomAllPrize::parseAllPrize(const ValueVector& list) {
    engine::Vector<LiveRoomAllPrize*> bands;
    for (const Value& element : list) {
        const ValueMap& map = element.asValueMap();
        auto* band = new LiveRoomAllPrize();
        band->prize = valueForKey(map, "prize").asLongLong();
        band->rankStart = valueForKey(map, "rankStart").asInt();
        band->rankEnd = valueForKey(map, "rankEnd").asInt();
        bands.pushBack(band);
        // The vector has its own reference by now, so dropping the creating one leaves it the sole
        // owner.
        band->release();
    }
    return bands;
}

} // namespace slots_kelvo
