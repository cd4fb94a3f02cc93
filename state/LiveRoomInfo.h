#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "state/LivePlayerInfo.h"

#include <cstdint>
#include <string>

namespace slots_kelvo {

class SlotTheme;

// One tournament room: what the server says of it, its players, and the
// life-cycle state and settlement of the room being played.
class LiveRoomInfo : public engine::Ref {
public:
    LiveRoomInfo() = default;

    // Fills `room` from one room map of a reply and returns it; when `room`
    // is null, returns a new record holding one reference that belongs to the
    // caller (not autoreleased). A full parse, or a map of another room,
    // writes every field (a missing key as 0 or the empty text). A partial
    // parse of the same room writes only the keys the map carries, and keeps
    // the end countdown running on the device unless it has run out.
    static LiveRoomInfo* parseRoomInfo(const ValueMap& map, LiveRoomInfo* room, bool full);
    // Makes the room's player list the players of `users`, in order: player
    // i is filled from entry i, and players beyond a shorter list leave it.
    // Returns the length of `users`.
    static int parseRoomPlayerInfo(const ValueVector& users, LiveRoomInfo* room);

    int64_t prizePool = 0;
    int32_t playerNumber = 0;
    int32_t leftTimeToEnd = 0; // ms, counted down on the device
    int32_t duration = 0;      // ms
    std::string tag;
    int32_t leftTimeToStart = 0; // ms, counted down on the device
    int32_t status = 0;          // 0 maintenance, 1 open, 2 between tournaments
    bool playable = false;
    int32_t prizeRankEnd = 0;
    int32_t lastRefreshTime = 0; // ms
    std::string id;
    // The catalogue machine of `tag`, or null; not owned (the catalogue
    // keeps its machines alive).
    SlotTheme* theme = nullptr;
    engine::Vector<LivePlayerInfo*> players;
    int32_t myRank = -1;
    // The server's id of the player's history record, whole: it may pass 32 bits.
    int64_t historyId = -1;
    int64_t myPrize = 0;
    int32_t myPoints = 0;
    int32_t liveState = -1;
    bool joined = false;
    int32_t refreshInterval = 30000; // ms
};

} // namespace slots_kelvo
