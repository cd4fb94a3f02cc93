#pragma once

#include <string>
#include <vector>

namespace engine {

class TrueTypeMetrics;

// Measures a TrueType or OpenType font file held in memory with FreeType:
// ascent, descent, line gap and the advance of every code point the font
// maps, in font units (the reference size is the font's units per em); the
// default advance is that of the font's missing-glyph picture. Returns an
// autoreleased record, or nullptr with a log line naming `name`.
TrueTypeMetrics* readTrueTypeMetrics(const std::vector<unsigned char>& data, const std::string& name);

} // namespace engine
