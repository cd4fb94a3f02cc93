#include "state/LiveRoomInfo.h"

#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

LiveRoomInfo* LiveRoomInfo::parseRoomInfo(const ValueMap& map, LiveRoomInfo* room, bool full) {
    std::string newId = valueForKey(map, "id").asString();
    if (!room) {
        room = new LiveRoomInfo();
        full = true;
    } else if (room->id != newId) {
        // Another room's data replaces everything, the countdown included.
        full = true;
    }
    room->id = std::move(newId);
    room->tag = valueForKey(map, "tag").asString();
    room->prizePool = valueForKey(map, "prizePool").asLongLong();
    room->playerNumber = valueForKey(map, "playerNumber").asInt();
    room->status = valueForKey(map, "status").asInt();
    room->duration = valueForKey(map, "duration").asInt();
    room->leftTimeToStart = valueForKey(map, "leftTimeToStart").asInt();
    room->prizeRankEnd = valueForKey(map, "prizeRankEnd").asInt();
    if (full || room->leftTimeToEnd == 0) {
        room->leftTimeToEnd = valueForKey(map, "leftTimeToEnd").asInt();
    }
    room->theme = SlotsController::getInstance()->getThemeByTag(room->tag);
    return room;
}

int LiveRoomInfo::parseRoomPlayerInfo(const ValueVector& users, LiveRoomInfo* room) {
    if (!room) {
        return static_cast<int>(users.size());
    }
    while (room->players.size() < users.size()) {
        LivePlayerInfo* player = new LivePlayerInfo();
        room->players.pushBack(player);
        player->release();
    }
    for (size_t i = 0; i < users.size(); ++i) {
        LivePlayerInfo::parsePlayerInfo(users[i].asValueMap(), room->players.at(i));
    }
    return static_cast<int>(users.size());
}

} // namespace slots_kelvo
