#pragma once

namespace engine {
class Armature;
class Node;
} // namespace engine

namespace slots_kelvo {

// The armature `name` of `exportFile` (see loadArmature), already playing
// `movement` with the export's own duration and looping; null when it
// cannot be made. Autoreleased.
engine::Armature* playArmature(const char* exportFile, const char* name, const char* movement);

// Armature `name` of `exportFile` playing its movement of the same name,
// centred on `node` as its child with `tag`; nothing when `node` is null or
// the armature cannot be made.
void playOnCentre(engine::Node* node, const char* exportFile, const char* name, int tag);

} // namespace slots_kelvo
