#pragma once

#include "engine/textures/TexturePixels.h"
#include "engine/textures/Xxtea.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// Reads the file at `fullPath` and decodes it into pixels; safe on any
// thread. A name ending in ".pvr.ccz" is unpacked as a texture archive
// (with `archiveKey` when enciphered) before the picture inside is decoded
// by its content. Null, with one log line naming `name`, on any failure.
std::shared_ptr<TexturePixels> loadTextureFile(const std::string& name, const std::string& fullPath,
                                               const std::optional<XxteaKey>& archiveKey);

} // namespace engine
