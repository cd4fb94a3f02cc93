// Any bytes must be read without harm; whatever is taken must hold the
// promises the animation relies on (known bones, key frames inside the
// movement, rising).
#include "engine/armature/ExportJsonReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Returning 0 means the input was handled, whether refused or accepted; a broken promise ends in
// abort(), which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ArmatureExport out;
    if (!engine::readExportJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz", out)) {
        return 0;
    }
    for (const auto& animation : out.animations) {
        // Written as a negation so that a NaN rate would be caught too, along with zero and
        // negative ones.
        if (!(animation->frameRate > 0)) {
            std::abort();
        }
        const engine::ArmatureData* armature = nullptr;
        // Finds the armature by the animation's name; if several share it, the last one is
        // checked.
        for (const auto& candidate : out.armatures) {
            if (candidate->name == animation->name) {
                armature = candidate.get();
            }
        }
        if (!armature) {
            std::abort();
        }
        for (const engine::MovementData& movement : animation->movements) {
            for (const engine::MovementBoneData& track : movement.bones) {
                if (!armature->findBone(track.bone)) {
                    std::abort();
                }
                // Starting at -1 lets the first key sit at index 0 and rejects negative ones.
                int previous = -1;
                for (const engine::KeyFrame& key : track.frames) {
                    // With duration 10, keys 0, 5, 10 pass, while a repeated 5 or an 11 aborts.
                    if (key.index <= previous || key.index > movement.duration) {
                        std::abort();
                    }
                    previous = key.index;
                }
            }
        }
    }
    return 0;
}
