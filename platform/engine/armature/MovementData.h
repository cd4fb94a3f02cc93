#pragma once

#include "engine/armature/KeyFrame.h"

#include <string>
#include <vector>

namespace engine {

// The key frames of one bone in a movement, by rising frame index.
struct MovementBoneData {
    std::string bone;
    std::vector<KeyFrame> frames;
};

// One named movement: `duration` frames long (key frames lie in
// 0..duration), looping or played once by default, and blended in from the
// previous pose over `blendFrames` frames. Bones without key frames keep
// their setup pose.
struct MovementData {
    std::string name;
    int duration = 0;
    bool loop = false;
    int blendFrames = 0;
    std::vector<MovementBoneData> bones;
};

} // namespace engine
