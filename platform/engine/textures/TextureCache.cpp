#include "engine/textures/TextureCache.h"

#include "engine/base/Log.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {

template <class Test>
void eraseWhere(Map<std::string, Texture2D*>& textures, Test test) {
    std::vector<std::string> doomed;
    for (const auto& [key, texture] : textures) {
        if (test(texture)) {
            doomed.push_back(key);
        }
    }
    for (const auto& key : doomed) {
        textures.erase(key);
    }
}

} // namespace

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) {
        log("textures", "no texture given for '%s'; nothing added", key.c_str());
        return;
    }
    _textures.insert(key, texture);
}

void TextureCache::removeTexture(Texture2D* texture) {
    eraseWhere(_textures, [texture](const Texture2D* stored) { return stored == texture; });
}

void TextureCache::removeUnusedTextures() {
    // A texture stored under two keys holds one cache reference per key.
    std::unordered_map<const Texture2D*, unsigned int> cacheReferences;
    for (const auto& entry : _textures) {
        ++cacheReferences[entry.second];
    }
    eraseWhere(_textures, [&cacheReferences](const Texture2D* texture) {
        return texture->getReferenceCount() == cacheReferences[texture];
    });
}

} // namespace engine
