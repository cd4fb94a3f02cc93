/*
 * Holds a font's glyphs and kerning in hash maps for lookup by code point or pair.
 */
#include "engine/fonts/BitmapFont.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

BitmapFont* BitmapFont::create(float lineHeight, float base) {
    // The isfinite test also catches NaN, which `<= 0` alone would let through.
    if (!std::isfinite(lineHeight) || lineHeight <= 0) {
        log("fonts", "a bitmap font needs a positive line height, not %f", lineHeight);
        return nullptr;
    }
    auto* font = new BitmapFont(lineHeight, base);
    font->autorelease();
    return font;
}

void BitmapFont::setGlyph(char32_t codePoint, const Glyph& glyph) { _glyphs[codePoint] = glyph; }

const BitmapFont::Glyph* BitmapFont::findGlyph(char32_t codePoint) const {
    auto found = _glyphs.find(codePoint);
    // Points into the map: adding other glyphs keeps it valid, and replacing this one changes what
    // it shows.
    return found == _glyphs.end() ? nullptr : &found->second;
}

void BitmapFont::setKerning(char32_t first, char32_t second, float amount) {
    // Order matters in the key, so "AV" and "VA" are separate pairs.
    _kerning[pairKey(first, second)] = amount;
}

float BitmapFont::getKerning(char32_t first, char32_t second) const {
    auto found = _kerning.find(pairKey(first, second));
    return found == _kerning.end() ? 0 : found->second;
}

} // namespace engine
