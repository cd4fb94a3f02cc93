#include "engine/render/TextureUploads.h"

#include "engine/base/Log.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"

#include <SDL.h>

namespace engine {

namespace {
SDL_Texture* upload(SDL_Renderer* renderer, const Texture2D& texture, const TexturePixels& pixels) {
    const int width = pixels.getWidth();
    const int height = pixels.getHeight();
    if (width <= 0 || height <= 0 || pixels.getData().size() < static_cast<size_t>(width) * height * 4) {
        log("render", "texture '%s' has no usable pixels (%d x %d); drawn as missing", texture.getKey().c_str(),
            width, height);
        return nullptr;
    }
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!sdlTexture) {
        log("render", "texture '%s' (%d x %d) not uploaded: %s", texture.getKey().c_str(), width, height,
            SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdlTexture, nullptr, pixels.getData().data(), width * 4);
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    return sdlTexture;
}
} // namespace

TextureUploads::~TextureUploads() {
    for (auto& [texture, entry] : _uploads) {
        drop(texture, entry);
    }
}

SDL_Texture* TextureUploads::find(Texture2D* texture) {
    if (!texture || !texture->getPixels()) {
        return nullptr;
    }
    const TexturePixels* pixels = texture->getPixels().get();
    auto found = _uploads.find(texture);
    if (found != _uploads.end()) {
        if (found->second.pixels == pixels) {
            return found->second.sdlTexture;
        }
        drop(texture, found->second);
        _uploads.erase(found);
    }
    texture->retain();
    SDL_Texture* sdlTexture = upload(_renderer, *texture, *pixels);
    // A failed upload is remembered too, so it is logged once.
    _uploads.emplace(texture, Upload{sdlTexture, pixels});
    return sdlTexture;
}

void TextureUploads::dropUnused() {
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        if (it->first->getReferenceCount() == 1) {
            drop(it->first, it->second);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureUploads::drop(Texture2D* texture, Upload& upload) {
    if (upload.sdlTexture) {
        SDL_DestroyTexture(upload.sdlTexture);
    }
    texture->release();
}

} // namespace engine
