#pragma once

#include "engine/fonts/TextAlignment.h"
#include "engine/math/Rect.h"

#include <string>
#include <vector>

namespace engine {

class BitmapFont;
class TrueTypeMetrics;

// Lays a text out in lines and letters from a font's measurements, the same
// way for the label's size and for the backend that draws its glyphs.
// Coordinates are the label's: points, origin at the bottom-left, y up.
// Plain data: the label keeps one and the backend reads it.
struct TextLayout {
    struct Options {
        // Lines wrap at spaces (or, for a word too long, between letters)
        // when wider than this; 0 wraps only at line breaks.
        float maxLineWidth = 0;
        // A non-zero width fixes the layout's width (and wraps there); a
        // non-zero height fixes its height.
        Size dimensions;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
        // Distance between two lines' tops; 0 takes the font's.
        float lineHeight = 0;
        // Added between every two letters of a line.
        float additionalKerning = 0;
    };

    struct Letter {
        char32_t codePoint = 0;
        // The letter's quad.
        Rect box;
        // Bitmap fonts: the glyph's picture in its page. TrueType: empty, page -1.
        Rect textureRect;
        int page = -1;
        // 0 for the first line.
        int line = 0;
    };

    // Code points the bitmap font has no glyph for take no room and get no letter.
    static TextLayout ofBitmapFont(const BitmapFont& font, const std::u32string& text, const Options& options);
    static TextLayout ofTrueType(const TrueTypeMetrics& metrics, float fontSize, const std::u32string& text,
                                 const Options& options);

    Size size;
    int lineCount = 0;
    std::vector<Letter> letters;
    // How many code points had no glyph (bitmap fonts).
    int missingGlyphs = 0;
};

} // namespace engine
