/*
 * Holds one font for the whole process and draws outlined, centred text with it. TextFace::open
 * must succeed before drawCentredText is called, and close comes after the last drawing. The
 * handles are plain shared statics without a lock, so open and close must not run while other
 * threads draw.
 */
#include "TextFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace art {

namespace {

FT_Library s_library = nullptr;
FT_Face s_face = nullptr;
cairo_font_face_t* s_cairoFace = nullptr;

} // namespace

bool TextFace::open(const std::string& fontFile, std::string& error) {
    // A second call keeps the font already open and ignores `fontFile`.
    if (s_cairoFace) {
        return true;
    }
    // If only the face fails to load, s_library stays set, and close() releases it.
    if (FT_Init_FreeType(&s_library) != 0 || FT_New_Face(s_library, fontFile.c_str(), 0, &s_face) != 0) {
        error = "cannot read the font " + fontFile;
        return false;
    }
    s_cairoFace = cairo_ft_font_face_create_for_ft_face(s_face, 0);
    return true;
}

cairo_font_face_t* TextFace::face() {
    return s_cairoFace;
}

void TextFace::close() {
    // Released in the reverse of the order they were made, since the cairo face uses the FreeType
    // face and that belongs to the library. The null checks let this run after a failed open or
    // twice.
    if (s_cairoFace) {
        cairo_font_face_destroy(s_cairoFace);
        s_cairoFace = nullptr;
    }
    if (s_face) {
        FT_Done_Face(s_face);
        s_face = nullptr;
    }
    if (s_library) {
        FT_Done_FreeType(s_library);
        s_library = nullptr;
    }
}

void drawCentredText(cairo_t* cr, const std::string& text, double x, double y, double size, double maxWidth) {
    if (text.empty()) {
        return;
    }
    cairo_save(cr);
    cairo_set_font_face(cr, TextFace::face());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.width > maxWidth && extents.width > 0) {
        // Text 400 wide at size 40 with a limit of 200 is set at size 20 and measured again for
        // the centring. The size stops at 6, so a very long text can still be wider than
        // `maxWidth`.
        cairo_set_font_size(cr, std::max(6.0, size * maxWidth / extents.width));
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    // The bearings are the distance from the pen position to the ink, so subtracting them centres
    // the visible letters, not the baseline origin.
    cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, y - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_pattern_t* fill = cairo_get_source(cr);
    // The extra reference keeps the caller's colour alive while the outline colour replaces it as
    // the source.
    cairo_pattern_reference(fill);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, std::max(1.5, size / 12));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the fill, which goes on last and covers the inner half of the outline.
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_pattern_destroy(fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace art
