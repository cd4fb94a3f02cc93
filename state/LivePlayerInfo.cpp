/*
 * Fills tournament player records from reply maps and shows their pictures. The `me` flag read
 * while parsing also steers the picture later: the player's own social name and photo are used
 * only while the session is open, other players' at any time.
 */
#include "state/LivePlayerInfo.h"

#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "social/PhotoLoader.h"
#include "social/Session.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

// Photos of any size show this many points wide.
constexpr float kPhotoWidth = 80;
// The size, in pixels, a missing photo is downloaded at.
constexpr int kPhotoDownloadSize = 128;

bool socialSessionOpen() {
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    return session && session->isOpened();
}

} // namespace

LivePlayerInfo* LivePlayerInfo::parsePlayerInfo(const ValueMap& map, LivePlayerInfo* player) {
    if (!player) {
        player = new LivePlayerInfo();
    }
    // Read first because the choice of name below depends on it. A map without the key leaves the
    // flag of a reused record as it was.
    auto me = map.find("me");
    if (me != map.end()) {
        player->me = me->second.asBool();
    }
    player->facebookId = valueForKey(map, "facebookId").asString();
    if (!player->me || socialSessionOpen()) {
        player->name = valueForKey(map, "facebookName").asString();
    }
    // Only a name that is still empty takes `playerName`: another player without a social name
    // gets it, while the player's own earlier name survives a closed session.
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

std::string LivePlayerInfo::avatarPicture(int number) { return "ic_live_avatar" + std::to_string(number) + ".png"; }

void LivePlayerInfo::updateAvatar(engine::Sprite* sprite) const {
    if (!sprite) {
        return;
    }
    engine::Texture2D* photo = nullptr;
    if (!facebookId.empty() && (!me || socialSessionOpen())) {
        vorn::facebook::PhotoLoader* loader = vorn::facebook::PhotoLoader::getInstance();
        photo = loader->loadTexture(facebookId);
        if (!photo) {
            loader->download(facebookId, kPhotoDownloadSize);
        }
    }
    const engine::Size photoSize = photo ? photo->getContentSize() : engine::Size();
    // A width of 0 stands for no photo as well as for one without a size, and must not reach the
    // division below. A width of 128 gives the scale 80 / 128 = 0.625.
    if (photoSize.width > 0) {
        sprite->setTexture(photo);
        sprite->setTextureRect(engine::Rect(engine::Vec2::ZERO, photoSize));
        sprite->setScale(kPhotoWidth / photoSize.width);
        return;
    }
    sprite->setTexture(avatarPicture(avatar));
    // Avatar 0 is its own fallback, so trying it again would change nothing.
    if (sprite->isPictureMissing() && avatar != 0) {
        sprite->setTexture(avatarPicture(0));
    }
    // Undoes the scale that a photo may have left on a reused sprite.
    sprite->setScale(1);
}

} // namespace slots_kelvo
