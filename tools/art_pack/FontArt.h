#pragma once

#include <string>

namespace art {

// Writes the bitmap font `fntPath` and its page picture beside it: digits,
// letters and the signs numbers are written with, `size` pixels high, in
// the colour `colour` (RRGGBB) with a dark outline. False, with `error`,
// when a file cannot be written.
bool writeBitmapFont(const std::string& fntPath, int size, const std::string& colour, std::string& error);

} // namespace art
