/*
 * Keeps textures by name and loads the ones it lacks, either at once or through a queue of worker
 * threads. Both ways decode with loadTextureFile and store with addTexture. An asynchronous
 * request parks its callback in _waiting under the name, the worker produces pixels only, and
 * finishAsyncLoad makes the texture and runs the parked callbacks. Textures and the _waiting table
 * are thus handled outside the workers.
 */
#include "engine/textures/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureFile.h"
#include "engine/textures/TextureLoadQueue.h"

namespace engine {

namespace {

template <class Test>
void eraseWhere(Map<std::string, Texture2D*>& textures, Test test) {
    // Keys are gathered first so that the map does not change while it is walked, and so that
    // every test sees the reference counts as they were before the first erase.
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

// Decoding is mostly waiting on inflate; two workers overlap a large sheet
// with the small pictures asked after it.
constexpr size_t kLoadWorkers = 2;

} // namespace

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() = default;

void TextureCache::setArchiveKey(uint32_t k1, uint32_t k2, uint32_t k3, uint32_t k4) {
    _archiveKey = XxteaKey{k1, k2, k3, k4};
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = getTextureForKey(name)) {
        return cached;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    std::shared_ptr<TexturePixels> pixels = loadTextureFile(name, fullPath, _archiveKey);
    // A failure is not remembered, so the next call for the name tries the file again.
    if (!pixels) {
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithPixels(name, std::move(pixels));
    addTexture(name, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, LoadCallback callback) {
    if (Texture2D* cached = getTextureForKey(name)) {
        // Held until the callback runs, even if the cache drops it meanwhile.
        cached->retain();
        std::shared_ptr<Texture2D> held(cached, [](Texture2D* texture) { texture->release(); });
        // Goes through the queue although the texture is at hand, so this callback keeps its place
        // behind those of earlier requests.
        loads().push(nullptr, [held, callback](std::shared_ptr<TexturePixels>) { callback(held.get()); });
        return;
    }
    auto waiting = _waiting.find(name);
    if (waiting != _waiting.end()) {
        waiting->second.push_back(std::move(callback));
        return;
    }
    _waiting[name].push_back(std::move(callback));
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    // The path and the archive key are copied into the request, so the worker reads no member of
    // the cache; a key set later applies only to later requests.
    loads().push([name, fullPath, key = _archiveKey] { return loadTextureFile(name, fullPath, key); },
                 [this, name](std::shared_ptr<TexturePixels> pixels) { finishAsyncLoad(name, std::move(pixels)); });
}

void TextureCache::unbindAllImageAsync() {
    if (_loads) {
        _loads->cancelAll();
    }
    // Must go together with the cancelled loads: a name left here would make later requests wait
    // on a load that never reports back.
    _waiting.clear();
}

TextureLoadQueue& TextureCache::loads() {
    // Created on first use, so a cache that only loads synchronously never asks the Director for
    // its scheduler.
    if (!_loads) {
        _loads = std::make_unique<TextureLoadQueue>(Director::getInstance()->getScheduler()->getEngineThreadQueue(),
                                                    kLoadWorkers);
    }
    return *_loads;
}

void TextureCache::finishAsyncLoad(const std::string& name, std::shared_ptr<TexturePixels> pixels) {
    auto waiting = _waiting.find(name);
    if (waiting == _waiting.end()) {
        return;
    }
    // Moved out and erased before any callback runs, so a callback may request textures, this name
    // included, without disturbing the loop below.
    const std::vector<LoadCallback> callbacks = std::move(waiting->second);
    _waiting.erase(waiting);
    // A synchronous load of the same name may have finished first.
    Texture2D* texture = getTextureForKey(name);
    // Pixels are dropped if the name is already cached, which keeps one texture per name. After a
    // failed load, the callbacks get null unless such a cached texture exists.
    if (!texture && pixels) {
        texture = Texture2D::createWithPixels(name, std::move(pixels));
        addTexture(name, texture);
    }
    for (const auto& callback : callbacks) {
        callback(texture);
    }
}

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
        // Equal counts mean the cache holds every reference. A texture under two keys has a count
        // of 2 and goes; with one sprite showing it the count is 3 and it stays.
        return texture->getReferenceCount() == cacheReferences[texture];
    });
}

} // namespace engine
