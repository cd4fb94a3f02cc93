// The resource lists of "preloadres.json": queued with each loading, dropped
// on the way to the next screen.
#include "app/Loading.h"
#include "app/PreloadResources.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace slots_kelvo {

// Turns the named lists of the resource file into queued loads, and drops loaded items again by
// the same names. readLocalRes gathers the entries of one or more lists by kind, queueLocalRes
// passes them to the texture, armature and audio managers, and countedLoad wraps the caller's
// member function so that a finished load can report to a layer that may be gone by then. Images,
// armatures and sheets carry such a report, audio carries none. Callers set their total before
// queueing, because their handlers divide by it.
void Loading::unloadResource(const std::string& listName) {
    const PreloadResources resources = PreloadResources::fromFile(PRELOAD_RES_FILE);
    if (!resources.problem().empty()) {
        engine::log("Loading", "%s", resources.problem().c_str());
    }
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const std::string& image : resources.entries(listName, "image")) {
        textures->removeTextureForKey(image);
    }
    for (const std::string& sheet : resources.entries(listName, "plist")) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
    for (const std::string& effect : resources.entries(listName, "effect")) {
        engine::SimpleAudioEngine::getInstance()->unloadEffect(effect);
    }
    for (const std::string& armature : resources.entries(listName, "ExportJson")) {
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(armature);
    }
}

void Loading::getVectorStringFromJson(const PreloadResources& document, std::vector<std::string>& list,
                                      const std::string& listName, const std::string& kind) {
    const std::vector<std::string>& entries = document.entries(listName, kind);
    list.insert(list.end(), entries.begin(), entries.end());
}

// The file is read once for all the lists. Entries are appended in the order of the names given,
// so the sheets and textures of several lists end up in two long vectors that queueSheets pairs by
// index. Each list therefore needs as many "texture" as "plist" entries: with sheets a and b but
// only texture x in the first list, and sheet c with texture z in the second, b would get z and c
// nothing.
Loading::LocalResources Loading::readLocalRes(const std::vector<std::string>& listNames) {
    const PreloadResources document = PreloadResources::fromFile(PRELOAD_RES_FILE);
    if (!document.problem().empty()) {
        engine::log("Loading", "%s", document.problem().c_str());
    }
    LocalResources resources;
    for (const std::string& listName : listNames) {
        getVectorStringFromJson(document, resources.images, listName, "image");
        getVectorStringFromJson(document, resources.armatures, listName, "ExportJson");
        getVectorStringFromJson(document, resources.sheets, listName, "plist");
        getVectorStringFromJson(document, resources.textures, listName, "texture");
        getVectorStringFromJson(document, resources.music, listName, "music");
        getVectorStringFromJson(document, resources.effects, listName, "effect");
    }
    return resources;
}

void Loading::queueLocalRes(const LocalResources& resources, void (Loading::*onLoaded)()) {
    queueImages(resources.images, resources.armatures, onLoaded);
    queueSheets(resources.sheets, resources.textures, onLoaded);
    preloadAudio(resources.music, resources.effects);
}

void Loading::preloadAudio(const std::vector<std::string>& music, const std::vector<std::string>& effects) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    for (const std::string& entry : music) {
        audio->preloadBackgroundMusic(entry);
    }
    for (const std::string& entry : effects) {
        audio->preloadEffect(entry);
    }
}

// The closure holds its own copy of lifeline and no `this`, so it can be called after the layer's
// end. The layer is looked up when the load finishes, not when it is queued.
std::function<void()> Loading::countedLoad(void (Loading::*onLoaded)()) const {
    // A load that completes after the layer is gone counts for nothing.
    return [lifeline = lifeline, onLoaded] {
        if (Loading* layer = *lifeline) {
            (layer->*onLoaded)();
        }
    };
}

void Loading::queueImages(const std::vector<std::string>& images, const std::vector<std::string>& armatures,
                          void (Loading::*onLoaded)()) {
    engine::TextureCache* textureCache = engine::Director::getInstance()->getTextureCache();
    for (const std::string& image : images) {
        // The texture argument is ignored, so a null one counts like a loaded one and the total
        // can still be reached.
        textureCache->addImageAsync(image, [done = countedLoad(onLoaded)](engine::Texture2D*) { done(); });
    }
    for (const std::string& armature : armatures) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
            armature, [done = countedLoad(onLoaded)](float) { done(); });
    }
}

void Loading::queueSheets(const std::vector<std::string>& sheets, const std::vector<std::string>& textures,
                          void (Loading::*onLoaded)()) {
    engine::TextureCache* textureCache = engine::Director::getInstance()->getTextureCache();
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (i >= textures.size()) {
            // A sheet without its texture still counts, so the loading ends.
            engine::log("Loading", "%s lists no texture for %s", PRELOAD_RES_FILE, sheets[i].c_str());
            post(onLoaded);
            continue;
        }
        // The callback needs its own copy of the name: the callers keep these vectors in locals
        // that may be gone when the texture arrives.
        const std::string sheet = sheets[i];
        textureCache->addImageAsync(textures[i], [sheet, done = countedLoad(onLoaded)](engine::Texture2D* texture) {
            if (texture) {
                // The frames refer to their texture, so they are registered here and not at
                // queueing time. A null texture leaves them out, but the sheet is still counted.
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture);
            }
            done();
        });
    }
}

} // namespace slots_kelvo
