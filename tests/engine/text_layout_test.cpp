/*
 * Checks the measuring and placing of text by comparing layouts with sizes worked out by hand.
 * Text is turned into code points and laid out either with a small bitmap font built here or with
 * TrueType metrics that scale with the font size. Coordinates run upwards from the bottom of the
 * block, so the first line has the highest y. Fonts come from an autorelease pool, which the
 * fixture keeps alive for the whole test.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Utf8.h"
#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/TextLayout.h"
#include "engine/fonts/TrueTypeMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::BitmapFont;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextLayout;
using engine::TextVAlignment;
using engine::TrueTypeMetrics;

// Line height 20; 'A' 10 wide, 'B' 12, space 5, U+00E9 9; "AB" kerns by -2.
BitmapFont* smallFont() {
    BitmapFont* font = BitmapFont::create(20, 16);
    const auto glyph = [font](char32_t c, float advance, float height) {
        BitmapFont::Glyph g;
        // The x of the rect is the code point itself, so a test can tell from a letter's texture
        // rect which glyph was used. The width leaves one unit free on either side of the advance.
        g.rect = Rect(static_cast<float>(c), 0, advance - 2, height);
        g.xOffset = 1;
        // Puts the bottom of the glyphs 16 below the top of the line: a height of 14 gives an
        // offset of 2, a height of 10 gives 6.
        g.yOffset = 16 - height;
        g.xAdvance = advance;
        font->setGlyph(c, g);
    };
    glyph(U'A', 10, 14);
    glyph(U'B', 12, 14);
    glyph(U' ', 5, 0);
    glyph(U'\u00e9', 9, 10);
    // Kerning depends on the order of the pair: "AB" shrinks to 20, while "BA" keeps its full 22.
    font->setKerning(U'A', U'B', -2);
    return font;
}

// Zero switches a setting off: no wrapping, no extra kerning, and the font's own line height.
TextLayout::Options options(float maxLineWidth = 0, float additionalKerning = 0, float lineHeight = 0) {
    TextLayout::Options result;
    result.maxLineWidth = maxLineWidth;
    result.additionalKerning = additionalKerning;
    result.lineHeight = lineHeight;
    return result;
}

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayout bitmap(const std::string& text, const TextLayout::Options& layoutOptions) {
        return TextLayout::ofBitmapFont(*_font, engine::utf8ToUtf32(text), layoutOptions);
    }

    // Members are initialised in the order of declaration, so the pool must stand before the font,
    // which is created while the pool exists.
    engine::AutoreleasePool _pool;
    BitmapFont* _font = smallFont();
};

TEST_F(TextLayoutTest, bitmap_text_size_follows_advances_kerning_lines_and_wrapping) {
    struct Case {
        const char* text;
        TextLayout::Options options;
        float width;
        float height;
        int lines;
    };
    // "AB" is 10 - 2 + 12 = 20, and extra kerning of 1 counts once between the two letters, giving
    // 21. In "AxB" the unknown x takes no width and A and B still kern, again 20. A carriage
    // return adds nothing, while a final newline opens another line, so "A\r\nA\n" is three lines
    // high. "AA BB" is 20 + 5 + 24 = 49 and still fits a limit of exactly 49. A word that is too
    // long breaks inside, and spaces at a break add no width.
    const Case cases[] = {
        {"", options(), 0, 0, 0},
        {"A", options(), 10, 20, 1},
        {"AB", options(), 20, 20, 1},
        {"BA", options(), 22, 20, 1},
        {"AB", options(0, 1), 21, 20, 1},
        {"A\nBB", options(), 24, 40, 2},
        {"A\r\nA\n", options(), 10, 60, 3},
        {"A\nA", options(0, 0, 30), 10, 60, 2},
        {"\xc3\xa9" "A", options(), 19, 20, 1},
        {"AxB", options(), 20, 20, 1},
        // "AA BB" would be 49 wide: each word takes its own line.
        {"AA BB AA", options(30), 24, 60, 3},
        {"AA BB", options(49), 49, 20, 1},
        {"AAAA", options(25), 20, 40, 2},
        {"AA   BB", options(30), 24, 40, 2},
    };
    for (const Case& c : cases) {
        const TextLayout layout = bitmap(c.text, c.options);
        EXPECT_FLOAT_EQ(layout.size.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(layout.size.height, c.height) << c.text;
        EXPECT_EQ(layout.lineCount, c.lines) << c.text;
    }
}

TEST_F(TextLayoutTest, glyphs_without_a_picture_in_the_font_are_counted_and_get_no_letter) {
    const TextLayout layout = bitmap("AxyB", options());
    EXPECT_EQ(layout.missingGlyphs, 2);
    ASSERT_EQ(layout.letters.size(), 2u);
    // Letters are numbered without the skipped glyphs, so B is letter 1 although it is the fourth
    // character of the text.
    EXPECT_EQ(layout.letters[1].codePoint, U'B');
}

TEST_F(TextLayoutTest, letters_sit_on_their_lines_with_the_glyph_offsets) {
    const TextLayout layout = bitmap("AB\nA", options());
    ASSERT_EQ(layout.letters.size(), 3u);
    const TextLayout::Letter& b = layout.letters[1];
    // Pen at 10 - 2 (kerning), x offset 1; top of line 0 is 40, y offset 2, height 14.
    EXPECT_FLOAT_EQ(b.box.origin.x, 9);
    EXPECT_FLOAT_EQ(b.box.origin.y, 24);
    EXPECT_FLOAT_EQ(b.box.size.width, 10);
    EXPECT_FLOAT_EQ(b.textureRect.origin.x, static_cast<float>(U'B'));
    EXPECT_EQ(b.page, 0);
    EXPECT_EQ(b.line, 0);
    // The newline takes no letter, so this is the second A. Its line has its top at 20, which
    // gives 20 - 2 - 14 = 4.
    EXPECT_FLOAT_EQ(layout.letters[2].box.origin.y, 4);
    EXPECT_EQ(layout.letters[2].line, 1);
}

TEST_F(TextLayoutTest, lines_align_across_the_width_and_the_block_within_a_fixed_height) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float secondLineX;
        float firstLineTop;
    };
    // "BB" is 24 wide and "A" 10, in a 40 x 100 box: the block of two lines is 40 high.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 100},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 15, 70},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 30, 40},
    };
    for (const Case& c : cases) {
        TextLayout::Options layoutOptions;
        layoutOptions.dimensions = Size(40, 100);
        layoutOptions.hAlignment = c.h;
        layoutOptions.vAlignment = c.v;
        const TextLayout layout = bitmap("BB\nA", layoutOptions);
        // With fixed dimensions the layout reports the box, not the 24 x 40 that the text takes
        // up.
        EXPECT_FLOAT_EQ(layout.size.width, 40);
        EXPECT_FLOAT_EQ(layout.size.height, 100);
        ASSERT_EQ(layout.letters.size(), 3u);
        // Taking off the glyph's x offset of 1 gives the place where the line starts.
        EXPECT_FLOAT_EQ(layout.letters[2].box.origin.x - 1, c.secondLineX);
        // 'B' has y offset 2 and is 14 high.
        EXPECT_FLOAT_EQ(layout.letters[0].box.origin.y + 14 + 2, c.firstLineTop);
    }
}

TEST_F(TextLayoutTest, truetype_metrics_scale_with_the_font_size) {
    // At size 10: ascent 8, descent 2, gap 1, every advance 5 but 'W' 9.
    TrueTypeMetrics* metrics = TrueTypeMetrics::create(10, 8, 2, 1, 5);
    metrics->setAdvance(U'W', 9);
    struct Case {
        const char* text;
        float size;
        float width;
        float height;
    };
    // At size 20 all metrics double: a line is (8 + 2 + 1) * 2 = 22 high and "Wa" is (9 + 5) * 2 =
    // 28 wide, with 'a' using the default advance.
    const Case cases[] = {
        {"W", 20, 18, 22},
        {"Wa\nW", 20, 28, 44},
        {"Wa", 10, 14, 11},
        {"", 30, 0, 0},
    };
    for (const Case& c : cases) {
        const TextLayout layout = TextLayout::ofTrueType(*metrics, c.size, engine::utf8ToUtf32(c.text), options());
        EXPECT_FLOAT_EQ(layout.size.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(layout.size.height, c.height) << c.text;
    }
    const TextLayout layout = TextLayout::ofTrueType(*metrics, 20, U"Wa", options());
    ASSERT_EQ(layout.letters.size(), 2u);
    // The box starts after the W at 9 * 2 = 18 and is as high as ascent and descent, (8 + 2) * 2 =
    // 20. The doubled gap of 2 stays free below it.
    EXPECT_EQ(layout.letters[1].box, Rect(18, 2, 10, 20));
    EXPECT_EQ(layout.letters[1].page, -1);
    EXPECT_EQ(TrueTypeMetrics::create(0, 1, 1, 0, 1), nullptr);
}

TEST_F(TextLayoutTest, the_fallback_metrics_give_any_text_a_size) {
    const TrueTypeMetrics& fallback = *TrueTypeMetrics::getFallback();
    const TextLayout layout = TextLayout::ofTrueType(fallback, 30, U"ab\ncd", options());
    // The fallback's own numbers are left open; the test needs a positive width and two lines of
    // whatever height it reports.
    EXPECT_GT(layout.size.width, 0);
    EXPECT_FLOAT_EQ(layout.size.height, 2 * fallback.getLineHeight(30));
}

} // namespace
