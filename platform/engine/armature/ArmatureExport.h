#pragma once

#include "engine/armature/AnimationData.h"
#include "engine/armature/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A texture sheet an export draws its pictures from.
struct TextureSheet {
    std::string plist;
    std::string png;
};

// Everything one ".ExportJson" file holds. The data is shared, read-only,
// by the data manager and by every armature made from it, so unloading a
// file never invalidates an armature still on screen.
struct ArmatureExport {
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    std::vector<std::shared_ptr<const AnimationData>> animations;
    std::vector<TextureSheet> sheets;
};

} // namespace engine
