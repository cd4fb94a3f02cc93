#pragma once

#include "Manifest.h"
#include "PictureArt.h"

#include <string>

namespace art {

// What an armature's body bone shows: a badge with the armature's name, a
// reel symbol ("wild" over a "Wild" cell), or nothing (the glow of an
// ordinary symbol's win, which plays over the visible cell).
enum class ArmatureBody { BADGE, SYMBOL, NONE };

// Writes the armature export `exportPath` for `resource` with a sprite
// sheet of its pictures beside it. Every armature of the file has a body
// and a glow bone; each movement pulses them over its frames and keeps its
// loop setting. A SYMBOL body draws `symbol`, the machine's symbol number
// `symbolIndex`. False, with `error`, when a file cannot be written.
bool writeArmature(const Resource& resource, const std::string& exportPath, const Theme& theme, ArmatureBody body,
                   const std::string& symbol, int symbolIndex, std::string& error);

} // namespace art
