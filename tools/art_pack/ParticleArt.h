#pragma once

#include "PictureArt.h"

#include <string>

namespace art {

// Writes the particle system `plistPath` and its particle picture beside
// it: a gravity-mode burst of sparks in the theme's colours, emitting
// forever. False, with `error`, when a file cannot be written.
bool writeParticle(const std::string& plistPath, const Theme& theme, std::string& error);

} // namespace art
