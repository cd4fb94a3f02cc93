#pragma once

#include "engine/base/Map.h"
#include "engine/textures/Texture2D.h"

#include <string>

namespace engine {

// The textures in memory, by key. Owned by the Director. The cache holds one
// reference to each texture; a sprite holds its own, so removing a texture
// from the cache never invalidates a sprite that shows it.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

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
    Map<std::string, Texture2D*> _textures;
};

} // namespace engine
