#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class Node;
}

namespace slots_kelvo {

// The settings of one coin or experience flight: where it goes, the files
// of its trails and sprites, and the node that receives its nodes.
class ParticleAnimationParams : public engine::Ref {
public:
    // Autoreleased; points at (0, 0), texts empty, no parent.
    static ParticleAnimationParams* create();

    // In the parent's coordinates.
    engine::Vec2 from;
    engine::Vec2 to;
    std::string particleFile;
    std::string sheetFile;
    std::string firstFrame;
    // printf pattern of the frame names, given the frame number 1 to 10.
    std::string framePattern;
    std::string sheetTexture;
    // Empty: no sound on arrival.
    std::string arrivalSound;
    // Not retained; null leaves the choice to the flight.
    engine::Node* parent = nullptr;

private:
    ParticleAnimationParams() = default;
};

} // namespace slots_kelvo
