/*
 * Turns a reply's list of finished tournaments into records, appended in list order.
 */
#include "state/LiveHistoryInfo.h"

#include "state/ValueMapLookup.h"

namespace slots_kelvo {

void LiveHistoryInfo::parseLiveHistory(const ValueVector& list, engine::Vector<LiveHistoryInfo*>& history) {
    for (const Value& element : list) {
        const ValueMap& map = element.asValueMap();
        LiveHistoryInfo* record = new LiveHistoryInfo();
        // Each field is assigned whether or not its key is there, so an initial value such as rank
        // -1 does not mark a missing key.
        record->id = valueForKey(map, "id").asLongLong();
        record->tag = valueForKey(map, "tag").asString();
        record->rank = valueForKey(map, "rank").asInt();
        record->prize = valueForKey(map, "prize").asLongLong();
        record->endTime = valueForKey(map, "endTime").asLongLong();
        record->claimed = valueForKey(map, "claimed").asBool();
        history.pushBack(record);
        record->release();
    }
}

} // namespace slots_kelvo
