/*
 * Makes autoreleased textures, turning bad input into a log line and a null return. The other two
 * factories end in the one that takes both sizes, so the size check and the autorelease happen in
 * one place.
 */
#include "engine/textures/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/textures/TexturePixels.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& key, const Size& pixelSize) {
    return create(key, pixelSize, pixelSize);
}

Texture2D* Texture2D::create(const std::string& key, const Size& pixelSize, const Size& contentSize) {
    // Written as a negated test so that a NaN, for which >= 0 is false, is refused too; zero
    // passes.
    if (!(pixelSize.width >= 0 && pixelSize.height >= 0 && contentSize.width >= 0 && contentSize.height >= 0)) {
        log("textures", "texture '%s' refused: sizes must not be negative", key.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(key, pixelSize, contentSize);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPixels(const std::string& key, std::shared_ptr<TexturePixels> pixels) {
    if (!pixels) {
        log("textures", "texture '%s' refused: no pixels given", key.c_str());
        return nullptr;
    }
    Texture2D* texture = create(key, Size(static_cast<float>(pixels->getWidth()), static_cast<float>(pixels->getHeight())));
    texture->setPixels(std::move(pixels));
    return texture;
}

} // namespace engine
