#pragma once

#include <string>

namespace engine {
class Armature;
class Node;
} // namespace engine

namespace slots_kelvo {

// The art of the play screen's effects, any of which may be missing.

// An autoreleased armature `name` from the export file `exportFile` (loaded
// into the armature data manager when it is not yet), or null, quietly,
// when the file is missing, and with a log line when it holds no such
// armature: the play screen goes on without the picture.
engine::Armature* loadArmature(const std::string& exportFile, const std::string& name);

// Whether `node` is a sprite that shows its picture (not a stand-in for a missing one).
bool isPictureShown(const engine::Node* node);

} // namespace slots_kelvo
