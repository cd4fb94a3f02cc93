#pragma once

#include <string>

namespace engine {

class BitmapFont;

// Reads a bitmap font description in the text form (see formats.md):
// "common" (lineHeight, base, pages), "page" (id, file), "char" (id, x, y,
// width, height, xoffset, yoffset, xadvance, page) and "kerning" (first,
// second, amount) lines; other lines and keys are ignored. Page file names
// are taken relative to the folder of `fntName`. Returns an autoreleased
// font, or nullptr with a log line when the description is unusable;
// a single bad glyph or kerning line is left out with a log line.
BitmapFont* readBitmapFont(const std::string& text, const std::string& fntName);

} // namespace engine
