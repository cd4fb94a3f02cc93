/*
 * Opens font bytes as a FreeType face, copies its vertical measurements and advances into a
 * TrueTypeMetrics record, and closes FreeType again. The record holds plain numbers, so it
 * outlives both the face and the bytes. Each call starts and ends its own FreeType library.
 */
#include "engine/fonts/TrueTypeReader.h"

#include "engine/base/Log.h"
#include "engine/fonts/TrueTypeMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>

namespace engine {

namespace {

float advanceOf(FT_Face face, FT_UInt glyph) {
    FT_Fixed advance = 0;
    // Without scaling, FreeType gives the advance in font units, matching the reference size; a
    // failed lookup counts as 0.
    return FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0 ? static_cast<float>(advance) : 0;
}

TrueTypeMetrics* measure(FT_Face face, const std::string& name) {
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        log("fonts", "font '%s' is not a scalable outline font; not measured", name.c_str());
        return nullptr;
    }
    const float ascent = face->ascender;
    // FreeType's descender is normally negative, below the baseline, while the record wants a
    // positive distance.
    const float descent = -static_cast<float>(face->descender);
    // Ascender 800, descender -200 and height 1100 leave a gap of 100; a height smaller than their
    // sum gives 0.
    const float lineGap = std::max(0.0f, face->height - (ascent + descent));
    TrueTypeMetrics* metrics = TrueTypeMetrics::create(face->units_per_EM, ascent, descent, lineGap, advanceOf(face, 0));
    if (!metrics) {
        return nullptr;
    }
    FT_UInt glyph = 0;
    // FreeType sets the glyph index to 0 when the character map has no more entries, which ends
    // the loop.
    for (FT_ULong codePoint = FT_Get_First_Char(face, &glyph); glyph != 0;
         codePoint = FT_Get_Next_Char(face, codePoint, &glyph)) {
        metrics->setAdvance(static_cast<char32_t>(codePoint), advanceOf(face, glyph));
    }
    return metrics;
}

} // namespace

TrueTypeMetrics* readTrueTypeMetrics(const std::vector<unsigned char>& data, const std::string& name) {
    if (data.empty()) {
        log("fonts", "font file '%s' is missing or empty", name.c_str());
        return nullptr;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log("fonts", "FreeType did not start; font '%s' not measured", name.c_str());
        return nullptr;
    }
    FT_Face face = nullptr;
    TrueTypeMetrics* metrics = nullptr;
    if (FT_New_Memory_Face(library, data.data(), static_cast<FT_Long>(data.size()), 0, &face) != 0) {
        log("fonts", "font file '%s' is not a font FreeType can read", name.c_str());
    } else {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        metrics = measure(face, name);
        // The face reads from the caller's bytes and belongs to the library, so it is closed
        // before either goes away.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return metrics;
}

} // namespace engine
