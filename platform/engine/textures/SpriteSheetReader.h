#pragma once

#include "engine/base/Value.h"
#include "engine/textures/SpriteFrameCache.h"

#include <string>

namespace engine {

class Texture2D;

// Reads the frames of a sprite-sheet property list (see formats.md): the
// text-rect form ("frame", "offset", "rotated", "sourceSize") and the keyed
// form ("textureRect", "spriteOffset", "textureRotated", "spriteSourceSize").
namespace sprite_sheet {

// The texture file the sheet names ("realTextureFileName", else
// "textureFileName"), in the sheet's folder; without one, the sheet's own
// name with ".png" for its extension.
std::string textureFileName(const ValueMap& sheet, const std::string& sheetName);

// The sheet's frames on `texture`, autoreleased, in name order. A frame
// whose geometry does not read is left out with a log line.
SpriteFrameCache::NamedFrames readFrames(const ValueMap& sheet, Texture2D* texture, const std::string& sheetName);

} // namespace sprite_sheet

} // namespace engine
