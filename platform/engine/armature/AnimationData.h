#pragma once

#include "engine/armature/MovementData.h"

#include <string>
#include <vector>

namespace engine {

// The movements of the armature of the same name, in export order, and the
// frame rate they were made for.
struct AnimationData {
    std::string name;
    float frameRate = 24;
    std::vector<MovementData> movements;

    // nullptr when there is no movement of that name.
    const MovementData* findMovement(const std::string& movementName) const {
        for (const MovementData& movement : movements) {
            if (movement.name == movementName) {
                return &movement;
            }
        }
        return nullptr;
    }
};

} // namespace engine
