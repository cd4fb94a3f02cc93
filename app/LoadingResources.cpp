#include "app/Loading.h"
#include "app/PreloadResources.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace slots_kelvo {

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

} // namespace slots_kelvo
