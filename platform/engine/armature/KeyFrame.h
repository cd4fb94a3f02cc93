#pragma once

#include "engine/armature/BonePose.h"

#include <string>

namespace engine {

// One key frame of a bone in a movement. `offset` moves the bone from its
// setup pose (see BonePose::movedBy). With `tween`, the pose runs in a
// straight line to the next key frame; without, it holds until then. The
// display index (-1: nothing shown) switches exactly at the key frame, and
// a non-empty `event` is raised when the play head passes it.
struct KeyFrame {
    int index = 0;
    BonePose offset;
    int displayIndex = 0;
    bool tween = true;
    std::string event;
};

} // namespace engine
