#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The measurements of one bitmap font: what a font description file holds.
// The loader fills it from the file; tests build it by hand. Distances are
// in points, y offsets measured down from the top of the line.
class BitmapFont : public Ref {
public:
    struct Glyph {
        // Where the glyph's picture lies in its page.
        Rect rect;
        // From the pen position to the picture's top-left corner.
        float xOffset = 0;
        float yOffset = 0;
        // How far the pen moves after this glyph.
        float xAdvance = 0;
        // Index into the page pictures.
        int page = 0;
    };

    // Returns an autoreleased font with no glyphs, pages or kerning yet;
    // nullptr (and a log line) when `lineHeight` is not positive.
    static BitmapFont* create(float lineHeight, float base);

    float getLineHeight() const { return _lineHeight; }
    // Distance from the top of a line to its baseline.
    float getBase() const { return _base; }

    // Adds or replaces the glyph of a code point.
    void setGlyph(char32_t codePoint, const Glyph& glyph);
    // The glyph of a code point; nullptr when the font has none.
    const Glyph* findGlyph(char32_t codePoint) const;

    // Added to the advance of `first` when `second` follows it.
    void setKerning(char32_t first, char32_t second, float amount);
    // 0 when the pair has no kerning.
    float getKerning(char32_t first, char32_t second) const;

    // Picture names of the pages, in page order.
    void addPage(const std::string& pictureName) { _pages.push_back(pictureName); }
    const std::vector<std::string>& getPages() const { return _pages; }

private:
    BitmapFont(float lineHeight, float base) : _lineHeight(lineHeight), _base(base) {}
    static uint64_t pairKey(char32_t first, char32_t second) {
        return (static_cast<uint64_t>(first) << 32) | second;
    }

    float _lineHeight;
    float _base;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _kerning;
    std::vector<std::string> _pages;
};

} // namespace engine
