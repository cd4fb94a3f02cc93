/*
 * Looks up, requests and shows people's photos, turning away ids that are not user ids before the
 * loader sees them.
 */
#include "friends/AvatarPhoto.h"

#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "social/PhotoLoader.h"
#include "social/utils/GraphIds.h"

namespace slots_kelvo {

engine::Texture2D* storedPhoto(const std::string& uid) {
    return vorn::utils::GraphIds::isUserId(uid) ? vorn::facebook::PhotoLoader::getInstance()->loadTexture(uid)
                                                : nullptr;
}

void fetchPhoto(const std::string& uid) {
    if (vorn::utils::GraphIds::isUserId(uid)) {
        vorn::facebook::PhotoLoader::getInstance()->download(uid, kPhotoSize);
    }
}

void showPhoto(engine::Sprite* avatar, engine::Texture2D* texture, float width) {
    if (!avatar || !texture || texture->getContentSize().width <= 0) {
        return;
    }
    const engine::Size size = texture->getContentSize();
    avatar->setTexture(texture);
    avatar->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    // One factor for both axes keeps the proportions: a 200 by 100 texture at width 128 gets 0.64
    // and shows as 128 by 64.
    avatar->setScale(width / size.width);
}

void showDefaultAvatar(engine::Sprite* avatar, float size) {
    if (!avatar) {
        return;
    }
    avatar->setTexture(kDefaultAvatar);
    // Drops the factor showPhoto may have left; with 0.64 still set, a size of 128 would show as
    // about 82.
    avatar->setScale(1);
    avatar->setContentSize(engine::Size(size, size));
}

} // namespace slots_kelvo
