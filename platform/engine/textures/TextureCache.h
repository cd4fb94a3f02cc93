#pragma once

#include "engine/base/Map.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/Xxtea.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureLoadQueue;

// The textures in memory, by key. Owned by the Director. The cache holds one
// reference to each texture; a sprite holds its own, so removing a texture
// from the cache never invalidates a sprite that shows it.
//
// Pictures are loaded by name through FileUtils: PNG or JPEG told by their
// content, and our texture archives (names ending in ".pvr.ccz"). A loaded
// texture is stored under the name it was asked for.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    TextureCache();
    // Drops the asynchronous loads under way (no callback runs) and joins
    // their worker threads.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The key of enciphered texture archives, from the application's
    // configuration; until set, enciphered archives are refused.
    void setArchiveKey(uint32_t k1, uint32_t k2, uint32_t k3, uint32_t k4);

    // The texture of that name: the cached one, or loaded and decoded now and
    // cached. Not retained for the caller; nullptr (and a log line) when
    // the file is missing or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // Loads the picture on a worker thread and calls `callback` on the
    // engine thread, in a later frame and after the callbacks of every
    // earlier request; nullptr when it failed. A name already cached or
    // already loading shares that texture or that load. The texture is not
    // retained for the callback. Needs the Director's scheduler.
    void addImageAsync(const std::string& name, LoadCallback callback);
    // Forgets every asynchronous load under way: none of their callbacks runs.
    void unbindAllImageAsync();

    // Stores the texture under the key, replacing any texture of that key;
    // a null texture is refused with a log line.
    void addTexture(const std::string& key, Texture2D* texture);
    // nullptr when no texture has that key.
    Texture2D* getTextureForKey(const std::string& key) const { return _textures.find(key); }

    // Removes every key the texture is stored under.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key) { _textures.erase(key); }
    void removeAllTextures() { _textures.clear(); }
    // Drops the textures nothing but the cache holds (the purge of cached data
    // between screens).
    void removeUnusedTextures();

    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureLoadQueue& loads();
    void finishAsyncLoad(const std::string& name, std::shared_ptr<TexturePixels> pixels);

    Map<std::string, Texture2D*> _textures;
    std::optional<XxteaKey> _archiveKey;
    // Callbacks waiting for each name being loaded.
    std::unordered_map<std::string, std::vector<LoadCallback>> _waiting;
    // Last, so its workers stop before anything they report to goes.
    std::unique_ptr<TextureLoadQueue> _loads;
};

} // namespace engine
