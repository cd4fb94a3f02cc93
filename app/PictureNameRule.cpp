/*
 * Registers with the sprite class a resolver that asks the asset index each time it runs, not once
 * at installation, whether a name is a file.
 */
#include "app/PictureNameRule.h"

#include "app/AssetLoader.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

void installPictureNameRule() {
    engine::Sprite::setPictureNameResolver([](const std::string& pictureName) {
        return AssetLoader::getInstance()->fileExists(pictureName) ? engine::Sprite::PictureSource::FILE
                                                                   : engine::Sprite::PictureSource::SPRITE_FRAME;
    });
}

} // namespace slots_kelvo
