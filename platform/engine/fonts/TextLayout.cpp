/*
 * Turns a text and a font's measurements into positioned letter quads. Both entry points wrap
 * their font in a FontView and pass it to layOut, which splits the text at line feeds, lets wrap
 * break each paragraph, measures the lines and then walks a pen along them. Wrapping, measuring
 * and placing share step for the pen's moves, so a line's measured width agrees with where its
 * letters land. The views hold references and last just for the call.
 */
#include "engine/fonts/TextLayout.h"

#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/TrueTypeMetrics.h"

#include <algorithm>

namespace engine {

namespace {

using Letter = TextLayout::Letter;

// What the layout needs to know of a font, whatever its kind.
class FontView {
public:
    virtual ~FontView() = default;
    virtual bool hasGlyph(char32_t c) const = 0;
    virtual float advance(char32_t c) const = 0;
    virtual float kerning(char32_t first, char32_t second) const = 0;
    virtual float lineHeight() const = 0;
    // Fills the letter's quad and picture for a pen at `penX` on a line whose top is `lineTop`.
    virtual void place(char32_t c, float penX, float lineTop, Letter& letter) const = 0;
};

class BitmapFontView : public FontView {
public:
    explicit BitmapFontView(const BitmapFont& font) : _font(font) {}
    bool hasGlyph(char32_t c) const override { return _font.findGlyph(c) != nullptr; }
    // Dereferences the glyph unchecked: layOut has already dropped the code points for which
    // hasGlyph is false. The same holds for place.
    float advance(char32_t c) const override { return _font.findGlyph(c)->xAdvance; }
    float kerning(char32_t first, char32_t second) const override { return _font.getKerning(first, second); }
    float lineHeight() const override { return _font.getLineHeight(); }
    void place(char32_t c, float penX, float lineTop, Letter& letter) const override {
        const BitmapFont::Glyph& glyph = *_font.findGlyph(c);
        const Size& size = glyph.rect.size;
        // y grows upward, so the offset down from the line's top is subtracted, then the height,
        // to reach the quad's bottom edge: line top 40, offset 6 and height 20 give y = 14.
        letter.box = Rect(penX + glyph.xOffset, lineTop - glyph.yOffset - size.height, size.width, size.height);
        letter.textureRect = glyph.rect;
        letter.page = glyph.page;
    }

private:
    const BitmapFont& _font;
};

class TrueTypeView : public FontView {
public:
    TrueTypeView(const TrueTypeMetrics& metrics, float size) : _metrics(metrics), _size(size) {}
    // A code point without its own advance gets the default one, so nothing is dropped and
    // missingGlyphs stays 0.
    bool hasGlyph(char32_t) const override { return true; }
    float advance(char32_t c) const override { return _metrics.getAdvance(c, _size); }
    float kerning(char32_t, char32_t) const override { return 0; }
    float lineHeight() const override { return _metrics.getLineHeight(_size); }
    // The quad spans the glyph's advance and the font's ascent and descent.
    void place(char32_t c, float penX, float lineTop, Letter& letter) const override {
        // The line gap is left out, so at the font's own line height it shows as space below the
        // quad.
        const float height = _metrics.getAscent(_size) + _metrics.getDescent(_size);
        letter.box = Rect(penX, lineTop - height, advance(c), height);
    }

private:
    const TrueTypeMetrics& _metrics;
    float _size;
};

constexpr char32_t kSpace = U' ';

// The pen's move from letter i to letter i + 1 of a line.
float step(const FontView& font, const std::u32string& line, size_t i, float extraKerning) {
    // Reads letter i + 1, so callers must check that i is not the last letter.
    return font.advance(line[i]) + font.kerning(line[i], line[i + 1]) + extraKerning;
}

// The last letter adds its advance without kerning after it: three letters of advance 10 with 2
// extra measure 12 + 12 + 10 = 34.
float lineWidth(const FontView& font, const std::u32string& line, float extraKerning) {
    if (line.empty()) {
        return 0;
    }
    float width = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        width += step(font, line, i, extraKerning);
    }
    return width + font.advance(line.back());
}

// Splits one paragraph into lines no wider than `width` (0: no limit),
// breaking at the last space that fits, or between letters when a word
// alone is too wide. The spaces at a break are dropped.
void wrap(const FontView& font, const std::u32string& paragraph, float width, float extraKerning,
          std::vector<std::u32string>& lines) {
    // An empty paragraph still goes through the loop once and yields one empty line, which keeps
    // blank lines in the text.
    size_t start = 0;
    while (true) {
        size_t end = paragraph.size();
        float pen = 0;
        size_t lastSpace = std::u32string::npos;
        for (size_t i = start; i < paragraph.size(); ++i) {
            const char32_t c = paragraph[i];
            if (c == kSpace) {
                // A space never triggers a break itself, so spaces may run past the width.
                lastSpace = i;
            } else if (width > 0 && i > start && pen + font.advance(c) > width) {
                // With width 50 and advances of 10, "abc defg" overflows at 'e' and breaks at the
                // space, giving "abc" and "defg"; "abcdefg" has no space and breaks before 'f'.
                // Requiring i > start puts at least one letter before a break, so a width narrower
                // than a glyph cannot loop forever.
                end = lastSpace != std::u32string::npos && lastSpace > start ? lastSpace : i;
                break;
            }
            if (i + 1 < paragraph.size()) {
                pen += step(font, paragraph, i, extraKerning);
            }
        }
        size_t next = end;
        // Drops further spaces before the break. Without a break, end is the paragraph's size and
        // its trailing spaces stay, counting in the line's width.
        while (end > start && end < paragraph.size() && paragraph[end - 1] == kSpace) {
            --end;
        }
        lines.push_back(paragraph.substr(start, end - start));
        while (next < paragraph.size() && paragraph[next] == kSpace) {
            ++next;
        }
        if (next >= paragraph.size()) {
            return;
        }
        start = next;
    }
}

// The share of a line's free width that goes to its left.
float alignmentFactor(TextHAlignment alignment) {
    switch (alignment) {
    case TextHAlignment::LEFT:
        return 0;
    case TextHAlignment::CENTER:
        return 0.5f;
    case TextHAlignment::RIGHT:
        return 1;
    }
    return 0;
}

TextLayout layOut(const FontView& font, const std::u32string& text, const TextLayout::Options& options) {
    TextLayout layout;
    const float extraKerning = options.additionalKerning;
    // A fixed width takes precedence over maxLineWidth; with both at 0, wrap gets no limit.
    const float wrapWidth = options.dimensions.width > 0 ? options.dimensions.width : options.maxLineWidth;
    std::vector<std::u32string> lines;
    if (!text.empty()) {
        std::u32string paragraph;
        // Runs one step past the end so that the last paragraph is flushed like the others. "a\n"
        // therefore gives two lines, the second empty, while an empty text gives none.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == U'\n') {
                wrap(font, paragraph, wrapWidth, extraKerning, lines);
                paragraph.clear();
            } else if (text[i] == U'\r') {
                // Dropped without counting as missing, so "\r\n" breaks a line just as "\n" does.
                continue;
            } else if (font.hasGlyph(text[i])) {
                paragraph += text[i];
            } else {
                // Left out before wrapping, so kerning applies between the letters that remain.
                ++layout.missingGlyphs;
            }
        }
    }

    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        widths.push_back(lineWidth(font, line, extraKerning));
        widest = std::max(widest, widths.back());
    }
    const float lineHeight = options.lineHeight > 0 ? options.lineHeight : font.lineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = Size(options.dimensions.width > 0 ? options.dimensions.width : widest,
                       options.dimensions.height > 0 ? options.dimensions.height : blockHeight);

    // The top edge of the first line. In a height of 100, a block of 60 starts at 100 for TOP, 80
    // for CENTER and 60 for BOTTOM. A block taller than a fixed height is not cut; its lines reach
    // outside the layout.
    float top = layout.size.height;
    if (options.vAlignment == TextVAlignment::CENTER) {
        top = (layout.size.height + blockHeight) / 2;
    } else if (options.vAlignment == TextVAlignment::BOTTOM) {
        top = blockHeight;
    }
    const float factor = alignmentFactor(options.hAlignment);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::u32string& line = lines[k];
        const float lineTop = top - lineHeight * static_cast<float>(k);
        // A line of 60 in a width of 100 starts at 0, 20 or 40 for LEFT, CENTER or RIGHT. A line
        // wider than a fixed width gives a negative start unless it is left-aligned.
        float pen = (layout.size.width - widths[k]) * factor;
        for (size_t i = 0; i < line.size(); ++i) {
            Letter letter;
            letter.codePoint = line[i];
            letter.line = static_cast<int>(k);
            font.place(line[i], pen, lineTop, letter);
            layout.letters.push_back(letter);
            if (i + 1 < line.size()) {
                pen += step(font, line, i, extraKerning);
            }
        }
    }
    return layout;
}

} // namespace

TextLayout TextLayout::ofBitmapFont(const BitmapFont& font, const std::u32string& text, const Options& options) {
    return layOut(BitmapFontView(font), text, options);
}

TextLayout TextLayout::ofTrueType(const TrueTypeMetrics& metrics, float fontSize, const std::u32string& text,
                                  const Options& options) {
    return layOut(TrueTypeView(metrics, fontSize), text, options);
}

} // namespace engine
