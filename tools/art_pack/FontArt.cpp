/*
 * Builds a bitmap font in two passes over one list of glyphs. The first measures the characters
 * and lays their cells out in rows on a page of fixed width; the second draws them there and
 * writes the cells into the font description. Both passes must set the same face and size, or the
 * letters would not fit the measured cells.
 */
#include "FontArt.h"

#include "OutputFiles.h"
#include "Palette.h"
#include "TextFace.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace art {

namespace {

// Characters missing here get no glyph in the font. Their order is their order on the page.
const char* const kCharacters =
    " 0123456789,.:;/+-x%$!?'\"()&#*=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kPageWidth = 1024;
constexpr int kPadding = 3;

struct Glyph {
    char character;
    int x, y, width, height;
    int xoffset, yoffset, xadvance;
};

std::string fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

bool writeBitmapFont(const std::string& fntPath, int size, const std::string& colour, std::string& error) {
    // Size 56 gives an outline of 4 pixels; sizes below 14 would give 0 and are raised to 1.
    const int outline = std::max(1, size / 14);
    // Measure on a scratch surface, then draw every glyph on its place of the page.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    cairo_set_font_face(measure, TextFace::face());
    cairo_set_font_size(measure, size);
    cairo_font_extents_t font;
    cairo_font_extents(measure, &font);
    // A cell has room for the outline above and below the letter, and `base` is the distance from
    // its top to the baseline.
    const int lineHeight = static_cast<int>(std::ceil(font.height)) + 2 * outline;
    const int base = static_cast<int>(std::ceil(font.ascent)) + outline;

    std::vector<Glyph> glyphs;
    int x = 0, y = 0;
    for (const char* c = kCharacters; *c; ++c) {
        const char text[2] = {*c, 0};
        cairo_text_extents_t extents;
        cairo_text_extents(measure, text, &extents);
        // With an outline of 4, an advance of 20.3 gives a cell 21 + 8 = 29 pixels wide, while the
        // cursor later moves by 20. The outline widens the cell but not the letter spacing.
        const int width = static_cast<int>(std::ceil(extents.x_advance)) + 2 * outline;
        if (x + width > kPageWidth) {
            x = 0;
            y += lineHeight + kPadding;
        }
        glyphs.push_back({*c, x, y, width, lineHeight, 0, 0, static_cast<int>(std::lround(extents.x_advance))});
        x += width + kPadding;
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    // `y` is the top of the last row, so the page ends right below it.
    const int pageHeight = y + lineHeight;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, pageHeight);
    cairo_t* cr = cairo_create(page);
    cairo_set_font_face(cr, TextFace::face());
    cairo_set_font_size(cr, size);
    const Colour fill = colourFromHex(colour);
    for (const Glyph& glyph : glyphs) {
        const char text[2] = {glyph.character, 0};
        // Cairo places text by its baseline, not by its top left corner.
        cairo_move_to(cr, glyph.x + outline, glyph.y + base);
        cairo_text_path(cr, text);
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.1, 0.85);
        // The stroke is centred on the letter's edge, so double width leaves `outline` pixels
        // outside. The fill comes second and covers the inner half; stroke_preserve keeps the path
        // for it.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, fill.red, fill.green, fill.blue);
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    const std::string folder = fntPath.substr(0, fntPath.find_last_of('/'));
    const std::string stem = fileName(fntPath).substr(0, fileName(fntPath).rfind('.'));
    const std::string pageName = stem + "_0.png";
    const bool pageWritten = writeFile(joinPath(folder, pageName), pngBytes(page));
    cairo_surface_destroy(page);

    std::ostringstream fnt;
    fnt << "info face=\"generated\" size=" << size << "\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << kPageWidth
        << " scaleH=" << pageHeight << " pages=1\n"
        << "page id=0 file=\"" << pageName << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& glyph : glyphs) {
        // The negative xoffset moves the cell left by its outline, which brings the letter itself
        // to the cursor.
        fnt << "char id=" << static_cast<int>(static_cast<unsigned char>(glyph.character)) << " x=" << glyph.x
            << " y=" << glyph.y << " width=" << glyph.width << " height=" << glyph.height
            << " xoffset=" << -outline << " yoffset=0 xadvance=" << glyph.xadvance << " page=0\n";
    }
    // The description is not written when its page failed.
    if (!pageWritten || !writeFile(fntPath, fnt.str())) {
        error = "cannot write the font " + fntPath;
        return false;
    }
    return true;
}

} // namespace art
