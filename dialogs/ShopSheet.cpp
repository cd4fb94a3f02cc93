#include "dialogs/ShopSheet.h"

#include "engine/textures/SpriteFrameCache.h"

namespace slots_kelvo {

namespace {

int holders = 0;

} // namespace

void ShopSheet::hold() {
    if (holders++ == 0) {
        // A sheet that cannot be read is logged by the cache; the pictures then come from elsewhere or not at all.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(FILE_NAME);
    }
}

void ShopSheet::letGo() {
    if (holders > 0 && --holders == 0) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(FILE_NAME);
    }
}

} // namespace slots_kelvo
