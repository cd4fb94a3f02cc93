#pragma once

#include "engine/render/TextureRegion.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture2D;
class TextureAtlas;
class TexturePixels;

// The device copies of the engine's textures, uploaded once each and looked
// up by the Texture2D object. Each upload holds one reference to its
// texture, so a texture object is never reused under a stale upload;
// `dropUnused` lets go of those nobody else holds any more.
class TextureUploads {
public:
    // Places uploads in `atlas`, which must outlive this cache.
    explicit TextureUploads(TextureAtlas& atlas) : _atlas(atlas) {}
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    // Where `texture`'s pixels lie on the device, uploaded now on first use
    // (again when its pixels were replaced); owned by the cache. nullptr
    // when the texture is null, has no pixels yet or could not be uploaded.
    const TextureRegion* find(Texture2D* texture);
    // Lets go of the uploads whose texture only this cache still holds.
    void dropUnused();
    size_t getUploadCount() const { return _uploads.size(); }

private:
    struct Upload {
        // No texture when the upload failed.
        TextureRegion region;
        // Which pixels were uploaded, held so that pixels made later cannot
        // take their address and pass for them.
        std::shared_ptr<const TexturePixels> pixels;
    };
    void drop(Texture2D* texture, Upload& upload);

    TextureAtlas& _atlas;
    std::unordered_map<Texture2D*, Upload> _uploads;
};

} // namespace engine
