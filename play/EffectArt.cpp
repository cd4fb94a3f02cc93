/*
 * Loads effect armatures and checks sprites so that absent art comes back as null or false.
 */
#include "play/EffectArt.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/FileUtils.h"

namespace slots_kelvo {

engine::Armature* loadArmature(const std::string& exportFile, const std::string& name) {
    // The order matters: a missing file never reaches the data manager.
    if (!engine::FileUtils::getInstance()->isFileExist(exportFile) ||
        !engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(exportFile)) {
        return nullptr;
    }
    return engine::Armature::create(name);
}

bool isPictureShown(const engine::Node* node) {
    // The cast gives null for a null node or another node type, so both answer false.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && !sprite->isPictureMissing();
}

} // namespace slots_kelvo
