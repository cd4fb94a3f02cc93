#pragma once

#include "engine/armature/BonePose.h"

#include <string>
#include <vector>

namespace engine {

// One bone of an armature as exported: its parent bone (empty for a root),
// its drawing order among its siblings, its setup pose relative to the
// parent, and the pictures (sprite-frame or texture names) it can show.
struct BoneData {
    std::string name;
    std::string parent;
    int z = 0;
    BonePose setup;
    std::vector<std::string> displays;
};

} // namespace engine
