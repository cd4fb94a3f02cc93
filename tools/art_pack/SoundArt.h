#pragma once

#include <string>

namespace art {

// A short synthesised sound as a WAV file (16-bit mono PCM): an effect is
// a chirp of a fraction of a second, music a few seconds of arpeggio that
// loops cleanly. The name picks the notes, so every sound is its own.
std::string synthesiseEffect(const std::string& name);
std::string synthesiseMusic(const std::string& name);

} // namespace art
