#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
} // namespace engine

namespace slots_kelvo {

// One player of a tournament room, as the room's player list shows it.
class LivePlayerInfo : public engine::Ref {
public:
    LivePlayerInfo() = default;

    // Fills `player` from one player map of a reply and returns it; when
    // `player` is null, returns a new record holding one reference that
    // belongs to the caller (not autoreleased). The player's own entry keeps
    // its previous name while the social session is closed.
    static LivePlayerInfo* parsePlayerInfo(const ValueMap& map, LivePlayerInfo* player);

    // Shows the player's picture in `sprite`: the stored social photo, 80
    // points wide, when the player has a social id (the player's own only
    // while the social session is open); without a stored photo its
    // download starts, for a later refresh, and the built-in avatar
    // picture shows at scale 1 meanwhile. An avatar number without a
    // picture shows avatar 0. Null does nothing.
    void updateAvatar(engine::Sprite* sprite) const;

    // The built-in picture of avatar `number`: "ic_live_avatar<number>.png".
    static std::string avatarPicture(int number);

    int64_t userId = 0;
    int64_t prize = 0;
    int32_t rank = 0;
    std::string name;
    std::string facebookId; // empty for players without a social account
    int32_t avatar = 0;     // number of the built-in avatar picture
    int64_t points = 0;
    bool me = false;        // the entry is the player's own
};

} // namespace slots_kelvo
