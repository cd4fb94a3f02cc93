/*
 * Keeps a cache from texture objects to their places in the atlas. `find` uploads on first use or
 * when the texture has a new pixels object, and `dropUnused` clears entries that nothing else
 * needs. An entry pairs one retained reference with at most one atlas region; `drop` gives both
 * back, and its callers erase the entry themselves.
 */
#include "engine/render/TextureUploads.h"

#include "engine/base/Log.h"
#include "engine/render/TextureAtlas.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"

namespace engine {

namespace {
TextureRegion upload(TextureAtlas& atlas, const Texture2D& texture, const TexturePixels& pixels) {
    const int width = pixels.getWidth();
    const int height = pixels.getHeight();
    // The size is checked before the atlas reads the buffer: a 100 x 50 picture needs at least
    // 20000 bytes.
    if (width <= 0 || height <= 0 || pixels.getData().size() < static_cast<size_t>(width) * height * 4) {
        log("render", "texture '%s' has no usable pixels (%d x %d); drawn as missing", texture.getKey().c_str(),
            width, height);
        return {};
    }
    const TextureRegion region = atlas.place(width, height, pixels.getData().data());
    if (!region.texture) {
        log("render", "texture '%s' (%d x %d) not uploaded; drawn as missing", texture.getKey().c_str(), width,
            height);
    }
    return region;
}
} // namespace

TextureUploads::~TextureUploads() {
    for (auto& [texture, entry] : _uploads) {
        drop(texture, entry);
    }
}

const TextureRegion* TextureUploads::find(Texture2D* texture) {
    if (!texture || !texture->getPixels()) {
        return nullptr;
    }
    const std::shared_ptr<TexturePixels>& pixels = texture->getPixels();
    auto found = _uploads.find(texture);
    // Compares the pixels object, not its contents, so changing bytes in place does not cause a
    // new upload.
    if (found == _uploads.end() || found->second.pixels != pixels) {
        if (found != _uploads.end()) {
            drop(texture, found->second);
            _uploads.erase(found);
        }
        texture->retain();
        // A failed upload is remembered too, so it is logged once.
        found = _uploads.emplace(texture, Upload{upload(_atlas, *texture, *pixels), pixels}).first;
    }
    // The pointer stays valid while other textures are added, but ends when this entry is dropped
    // or uploaded again.
    return found->second.region.texture ? &found->second.region : nullptr;
}

void TextureUploads::dropUnused() {
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        // A count of 1 is this cache's own reference, so releasing it destroys the texture.
        if (it->first->getReferenceCount() == 1) {
            drop(it->first, it->second);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureUploads::drop(Texture2D* texture, Upload& upload) {
    if (upload.region.texture) {
        _atlas.remove(upload.region);
    }
    texture->release();
}

} // namespace engine
