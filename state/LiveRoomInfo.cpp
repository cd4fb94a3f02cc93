#include "state/LiveRoomInfo.h"

#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

// Reads one key into a field: a full parse writes every key (a missing one
// as 0 or the empty text), a partial one only the keys the map carries.
class RoomFields {
public:
    RoomFields(const ValueMap& map, bool full) : map(map), full(full) {}

    void read(const char* key, std::string& field) const {
        if (const Value* value = present(key)) {
            field = value->asString();
        }
    }
    void read(const char* key, int64_t& field) const {
        if (const Value* value = present(key)) {
            field = value->asLongLong();
        }
    }
    void read(const char* key, int32_t& field) const {
        if (const Value* value = present(key)) {
            field = value->asInt();
        }
    }

private:
    const Value* present(const char* key) const {
        const Value* value = findValue(map, key);
        return value ? value : (full ? &Value::Null : nullptr);
    }

    const ValueMap& map;
    const bool full;
};

} // namespace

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
    const RoomFields fields(map, full);
    fields.read("tag", room->tag);
    fields.read("prizePool", room->prizePool);
    fields.read("playerNumber", room->playerNumber);
    fields.read("status", room->status);
    fields.read("duration", room->duration);
    fields.read("leftTimeToStart", room->leftTimeToStart);
    fields.read("prizeRankEnd", room->prizeRankEnd);
    // The countdown running on the device is kept until it has run out.
    if (full || room->leftTimeToEnd <= 0) {
        fields.read("leftTimeToEnd", room->leftTimeToEnd);
    }
    room->theme = SlotsController::getInstance()->getThemeByTag(room->tag);
    return room;
}

int LiveRoomInfo::parseRoomPlayerInfo(const ValueVector& users, LiveRoomInfo* room) {
    if (!room) {
        return static_cast<int>(users.size());
    }
    // The reply is the whole standing: players beyond it have left it.
    while (room->players.size() > users.size()) {
        room->players.erase(room->players.size() - 1);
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
