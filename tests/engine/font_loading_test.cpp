/*
 * Checks how bitmap and TrueType fonts are read, cached and used by labels to measure text,
 * including what happens when a font is missing or malformed. Fonts are loaded by name through the
 * font cache, which finds files on the search paths, and labels then take their metrics from it.
 * Expected widths come from three sources: the numbers in a small fixture font, the known figures
 * of DejaVu Sans, and the same font read directly through FreeType. Tests that need the installed
 * font skip themselves where it is absent.
 */
#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/BitmapFontReader.h"
#include "engine/fonts/FontCache.h"
#include "engine/fonts/TrueTypeMetrics.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "support/TempFolder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using engine::BitmapFont;
using engine::Director;
using engine::FileUtils;
using engine::FontCache;
using engine::Label;

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->addSearchPath(KELVO_FIXTURES_DIR "/media/"); }
    // These singletons last for the whole process, so without this a font or page picture cached
    // by one test could answer a lookup in the next.
    void TearDown() override {
        FontCache::destroyInstance();
        Director::destroyInstance();
        FileUtils::destroyInstance();
    }
    static FontCache* fonts() { return FontCache::getInstance(); }
};

TEST_F(FontLoadingTest, a_bitmap_font_file_gives_its_metrics_kerning_and_page_pictures) {
    BitmapFont* font = fonts()->loadBitmapFont("digits.fnt");
    ASSERT_NE(font, nullptr);
    // The same pointer comes back, so the font was stored under the name it was loaded by.
    EXPECT_EQ(fonts()->getBitmapFont("digits.fnt"), font);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 12);
    EXPECT_FLOAT_EQ(font->getBase(), 10);
    const BitmapFont::Glyph* v = font->findGlyph(U'V');
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->rect.origin.x, 8);
    EXPECT_FLOAT_EQ(v->rect.size.height, 10);
    EXPECT_FLOAT_EQ(v->xOffset, 1);
    EXPECT_FLOAT_EQ(v->yOffset, 2);
    EXPECT_FLOAT_EQ(v->xAdvance, 9);
    EXPECT_EQ(font->findGlyph(U'3'), nullptr);
    // Kerning depends on the order of the pair: `A` before `V` is pulled in by 2, while `V` before
    // `A` has no entry and gives 0.
    EXPECT_FLOAT_EQ(font->getKerning(U'A', U'V'), -2);
    EXPECT_FLOAT_EQ(font->getKerning(U'V', U'A'), 0);
    ASSERT_EQ(font->getPages(), std::vector<std::string>{"digits_0.png"});
    // Loading the font also loads its page picture, which is stored in the texture cache under the
    // page's name.
    EXPECT_NE(Director::getInstance()->getTextureCache()->getTextureForKey("digits_0.png"), nullptr);
}

TEST_F(FontLoadingTest, bitmap_labels_load_their_font_and_measure_with_its_kerning) {
    // Widths are the sum of the advances plus the kerning of neighbouring pairs. "AVA" gives 9 - 2
    // + 9 + 9 = 25, because only its first pair is kerned, and the space in "1 2" adds an advance
    // of 5.
    const struct {
        const char* text;
        float width;
    } cases[] = {
        {"AV", 9 - 2 + 9},
        {"VA", 9 + 9},
        {"12", 7 + 8},
        {"1 2", 7 + 5 + 8},
        {"AVA", 9 - 2 + 9 + 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithBMFont("digits.fnt", c.text);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->getBitmapFont(), nullptr);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(label->getContentSize().height, 12);
    }
}

TEST_F(FontLoadingTest, unusable_font_descriptions_give_no_font) {
    // A valid page line shared by most cases, so that what makes them fail is the common line or
    // its absence.
    const char* page = "page id=0 file=\"p.png\"\n";
    // Without a usable common line there is no font at all, in contrast to bad glyph lines, which
    // only cost the glyph. Page ids count from 0, so with pages=1 the id 1 is already out of
    // range, and with pages=2 a description that names only page 0 is incomplete.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no common line", std::string("info face=\"x\"\n") + page + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 "
                                                                      "yoffset=0 xadvance=1 page=0\n"},
        {"a line height of 0", std::string("common lineHeight=0 base=0 pages=1\n") + page},
        {"a line height that is not a number", std::string("common lineHeight=twelve base=10 pages=1\n") + page},
        {"fewer pages named than counted", std::string("common lineHeight=12 base=10 pages=2\n") + page},
        {"a page id past the count", "common lineHeight=12 base=10 pages=1\npage id=1 file=\"p.png\"\n"},
        {"an absurd page count", std::string("common lineHeight=12 base=10 pages=100000\n") + page},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::readBitmapFont(c.text, "bad.fnt"), nullptr);
    }
}

TEST_F(FontLoadingTest, bad_glyph_and_kerning_lines_are_left_out_and_a_missing_page_keeps_the_font) {
    TempFolder folder;
    // Only glyph 65 is usable, and it names no page, which is accepted. Glyph 66 has a negative
    // width, 67 refers to page 3 of a font with one page, 68 lacks most of its fields, and
    // 99999999 lies beyond the last Unicode code point, 0x10FFFF. The stream is a temporary, so
    // the file is closed before it is loaded.
    std::ofstream(folder.path() + "odd.fnt") << "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
                                                "page id=0 file=\"missing_page.png\"\n"
                                                "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9\n"
                                                "char id=66 x=0 y=0 width=-8 height=10 xoffset=0 yoffset=0 xadvance=9\n"
                                                "char id=67 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9 "
                                                "page=3\n"
                                                "char id=68 x=0 y=0 width=8\n"
                                                "char id=99999999 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 "
                                                "xadvance=9\n"
                                                "kerning first=65 second=66 amount=abc\n"
                                                "kerning first=65 second=65 amount=-3\n";
    BitmapFont* font = fonts()->loadBitmapFont(folder.path() + "odd.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->findGlyph(U'A'), nullptr);
    for (char32_t dropped : {U'B', U'C', U'D', static_cast<char32_t>(99999999)}) {
        EXPECT_EQ(font->findGlyph(dropped), nullptr);
    }
    // The good kerning line comes after the malformed one, so reading must carry on past a bad
    // line.
    EXPECT_FLOAT_EQ(font->getKerning(U'A', U'A'), -3);
    // The description gives a bare file name; the page is looked for next to the font file, and
    // its path is kept even though no picture exists there.
    EXPECT_EQ(font->getPages(), std::vector<std::string>{folder.path() + "missing_page.png"});
}

TEST_F(FontLoadingTest, a_missing_font_file_leaves_labels_on_the_fallback_metrics) {
    EXPECT_EQ(fonts()->loadBitmapFont("nowhere.fnt"), nullptr);
    EXPECT_EQ(fonts()->loadTrueTypeMetrics("nowhere.ttf"), nullptr);
    // A file that is no font at all.
    EXPECT_EQ(fonts()->loadTrueTypeMetrics("digits.fnt"), nullptr);
    Label* label = Label::createWithTTF("ab", "nowhere.ttf", 10);
    ASSERT_NE(label, nullptr);
    // The fallback is one shared object, so comparing pointers is enough. A label is still created
    // when its font is missing, so callers get no null pointer for that reason.
    EXPECT_EQ(label->getTrueTypeMetrics(), engine::TrueTypeMetrics::getFallback());
    Label* bitmap = Label::createWithBMFont("nowhere.fnt", "ab");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getBitmapFont(), nullptr);
}

TEST_F(FontLoadingTest, truetype_metrics_come_from_the_font_file) {
    if (!FileUtils::getInstance()->isFileExist(kDejaVuSans)) {
        GTEST_SKIP() << "no DejaVu Sans on this machine (package fonts-dejavu-core)";
    }
    engine::TrueTypeMetrics* metrics = fonts()->loadTrueTypeMetrics(kDejaVuSans);
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(fonts()->getTrueTypeMetrics(kDejaVuSans), metrics);
    // DejaVu Sans: 2048 units per em, ascender 1901, descender -483.
    EXPECT_FLOAT_EQ(metrics->getReferenceSize(), 2048);
    // Font units are scaled by size / units per em: 1901 * 20 / 2048 is about 18.56. The descent
    // is returned as a positive distance, about 4.72, although the font file stores it as a
    // negative number.
    EXPECT_NEAR(metrics->getAscent(20), 1901 * 20 / 2048.0f, 0.01f);
    EXPECT_NEAR(metrics->getDescent(20), 483 * 20 / 2048.0f, 0.01f);
    EXPECT_GT(metrics->getAdvance(U'W', 20), metrics->getAdvance(U'i', 20));
    EXPECT_GT(metrics->getAdvance(U'\u00e9', 20), 0);

    Label* label = Label::createWithTTF("Wi", kDejaVuSans, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTrueTypeMetrics(), metrics);
    // The width is the plain sum of the two advances, with no kerning between the letters.
    EXPECT_FLOAT_EQ(label->getContentSize().width, metrics->getAdvance(U'W', 20) + metrics->getAdvance(U'i', 20));
    EXPECT_FLOAT_EQ(label->getContentSize().height, metrics->getLineHeight(20));
}

// The fallback font as FreeType itself reads it, apart from the engine's reader.
class FallbackFontFile {
public:
    // After a failure in either step `_face` is null, which isOpen() reports. The other methods
    // read through the face without checking it, so they may be called only when isOpen() is true.
    explicit FallbackFontFile(const char* path) {
        if (FT_Init_FreeType(&_library) == 0 && FT_New_Face(_library, path, 0, &_face) != 0) {
            _face = nullptr;
        }
    }
    // Faces belong to the library that opened them, so the face has to be released first.
    ~FallbackFontFile() {
        if (_face) {
            FT_Done_Face(_face);
        }
        if (_library) {
            FT_Done_FreeType(_library);
        }
    }
    bool isOpen() const { return _face != nullptr; }
    // FT_LOAD_NO_SCALE makes FreeType return the advance in font units, without rounding to
    // pixels. It is then scaled by hand: 1024 units at size 48 in a font of 2048 units per em give
    // 24.
    float advance(char32_t c, float size) const {
        FT_Fixed units = 0;
        EXPECT_EQ(FT_Get_Advance(_face, FT_Get_Char_Index(_face, c), FT_LOAD_NO_SCALE, &units), 0);
        return static_cast<float>(units) * size / _face->units_per_EM;
    }
    // `height` is the font's own distance between two baselines, also in font units, and is scaled
    // in the same way.
    float lineHeight(float size) const { return static_cast<float>(_face->height) * size / _face->units_per_EM; }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

TEST_F(FontLoadingTest, a_label_without_its_font_lays_out_with_the_fallback_fonts_own_advances) {
    const FallbackFontFile fallback(kDejaVuSans);
    if (!fallback.isOpen()) {
        GTEST_SKIP() << "no DejaVu Sans on this machine (package fonts-dejavu-core)";
    }
    // The three labels reach the fallback in different ways, so each case carries the size at
    // which its text must be measured.
    const struct {
        const char* name;
        Label* label;
        float size;
    } cases[] = {
        {"missing font file", Label::createWithTTF("Player Coins", "nowhere.ttf", 48), 48},
        {"system font name", Label::createWithSystemFont("Player Coins", "Helvetica-Bold", 20), 20},
        // A bitmap font that is missing measures as the fallback at 30 points.
        {"missing bitmap font", Label::createWithBMFont("nowhere.fnt", "Player Coins"), 30},
    };
    const std::u32string text = U"Player Coins";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.label, nullptr);
        const auto& letters = c.label->getLetterPositions();
        // Spaces have an entry too: the text has 12 characters, and all of them are listed while
        // it stays on one line.
        ASSERT_EQ(letters.size(), text.size());
        // The pen adds up the advances independently of the label, so each letter must start
        // exactly where the previous ones end. Kerning or rounding in the layout would show as a
        // growing difference.
        float pen = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            EXPECT_EQ(letters[i].codePoint, text[i]);
            EXPECT_NEAR(letters[i].box.origin.x, pen, 0.01f) << "letter " << i;
            EXPECT_NEAR(letters[i].box.size.width, fallback.advance(text[i], c.size), 0.01f) << "letter " << i;
            pen += fallback.advance(text[i], c.size);
        }
        EXPECT_NEAR(c.label->getContentSize().width, pen, 0.01f);
        EXPECT_NEAR(c.label->getContentSize().height, fallback.lineHeight(c.size), 0.01f);
    }

    // Wrapping and a fixed width use the same advances: "Player" fits, "Player Coins" does not.
    const float player = Label::createWithTTF("Player", "nowhere.ttf", 48)->getContentSize().width;
    // One point more than "Player" needs leaves no room for the second word, so the line has to
    // break at the space.
    Label* wrapped = Label::createWithTTF("Player Coins", "nowhere.ttf", 48, engine::Size(player + 1, 0));
    ASSERT_EQ(wrapped->getLineCount(), 2);
    const auto& letters = wrapped->getLetterPositions();
    // The space at the break is dropped, leaving 6 + 5 = 11 letters. Index 6 is therefore the `C`
    // that opens the second line at x = 0, and index 7 starts one advance of `C` further on.
    ASSERT_EQ(letters.size(), 11u);
    EXPECT_EQ(letters[6].codePoint, U'C');
    EXPECT_EQ(letters[6].line, 1);
    EXPECT_FLOAT_EQ(letters[6].box.origin.x, 0);
    EXPECT_NEAR(letters[7].box.origin.x, fallback.advance(U'C', 48), 0.01f);
    EXPECT_NEAR(wrapped->getContentSize().height, 2 * fallback.lineHeight(48), 0.01f);
}

} // namespace
