#include "state/LivePlayerInfo.h"

#include "social/Session.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

bool socialSessionOpen() {
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    return session && session->isOpened();
}

} // namespace

LivePlayerInfo* LivePlayerInfo::parsePlayerInfo(const ValueMap& map, LivePlayerInfo* player) {
    if (!player) {
        player = new LivePlayerInfo();
    }
    auto me = map.find("me");
    if (me != map.end()) {
        player->me = me->second.asBool();
    }
    player->facebookId = valueForKey(map, "facebookId").asString();
    if (!player->me || socialSessionOpen()) {
        player->name = valueForKey(map, "facebookName").asString();
    }
    if (player->name.empty()) {
        player->name = valueForKey(map, "playerName").asString();
    }
    player->avatar = valueForKey(map, "avatar").asInt();
    player->userId = valueForKey(map, "userId").asLongLong();
    player->rank = valueForKey(map, "rank").asInt();
    player->points = valueForKey(map, "points").asLongLong();
    player->prize = valueForKey(map, "prize").asLongLong();
    return player;
}

} // namespace slots_kelvo
