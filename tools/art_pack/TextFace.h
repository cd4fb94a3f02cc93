#pragma once

#include <cairo.h>

#include <string>

namespace art {

// The one typeface art-pack letters with, read through FreeType from the
// font file the build names. Lives for the whole run.
class TextFace {
public:
    // False, with `error`, when the font file cannot be read.
    static bool open(const std::string& fontFile, std::string& error);
    static cairo_font_face_t* face();
    static void close();
};

// Writes `text` centred on (x, y), shrunk to fit `maxWidth`, in the colour
// set on `cr`, with a dark outline so it reads on any fill.
void drawCentredText(cairo_t* cr, const std::string& text, double x, double y, double size, double maxWidth);

} // namespace art
