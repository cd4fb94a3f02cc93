#pragma once

#include "engine/armature/BoneData.h"

#include <string>
#include <vector>

namespace engine {

// The bones of one armature, parents listed in any order.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;

    // nullptr when the armature has no bone of that name.
    const BoneData* findBone(const std::string& boneName) const {
        for (const BoneData& bone : bones) {
            if (bone.name == boneName) {
                return &bone;
            }
        }
        return nullptr;
    }
};

} // namespace engine
