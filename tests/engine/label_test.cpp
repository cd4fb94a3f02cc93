/*
 * Checks how a Label derives its size, line count and letter positions from its font, text and
 * layout settings. The fixture fills the FontCache with a bitmap font and TrueType metrics in
 * round numbers, so the expected sizes can be worked out by hand. Sizes are read right after a
 * setter with no frame in between, so the layout has to be current by then. The font cache and the
 * Director are both destroyed after each test.
 */
#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/FontCache.h"
#include "engine/fonts/TrueTypeMetrics.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"

#include <gtest/gtest.h>

namespace {

using engine::BitmapFont;
using engine::Color4B;
using engine::Director;
using engine::FontCache;
using engine::Label;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TrueTypeMetrics;

// Every digit 20 wide, the comma 8, the space 10; lines 30 high.
BitmapFont* digitFont() {
    BitmapFont* font = BitmapFont::create(30, 24);
    for (char32_t c = U'0'; c <= U'9'; ++c) {
        BitmapFont::Glyph glyph;
        // The digits lie side by side in the texture, 20 apart: 0 starts at x 0 and 9 at x 180.
        glyph.rect = Rect(20.0f * static_cast<float>(c - U'0'), 0, 20, 24);
        glyph.xAdvance = 20;
        font->setGlyph(c, glyph);
    }
    BitmapFont::Glyph comma;
    comma.xAdvance = 8;
    font->setGlyph(U',', comma);
    BitmapFont::Glyph space;
    space.xAdvance = 10;
    font->setGlyph(U' ', space);
    font->addPage("ft_white.png");
    return font;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontCache::getInstance()->addBitmapFont("ft_white.fnt", digitFont());
        // "arial.ttf" at 10: ascent 9, descent 2, gap 1; every advance 5.
        FontCache::getInstance()->addTrueTypeMetrics("arial.ttf", TrueTypeMetrics::create(10, 9, 2, 1, 5));
    }
    void TearDown() override {
        FontCache::destroyInstance();
        Director::destroyInstance();
    }
};

TEST_F(LabelTest, a_bitmap_label_is_sized_by_its_font_and_follows_its_text) {
    Label* label = Label::createWithBMFont("ft_white.fnt", "1,000");
    ASSERT_NE(label, nullptr);
    // Four digits and a comma: 4 * 20 + 8 = 88 wide, on one line of 30.
    EXPECT_EQ(label->getContentSize(), Size(88, 30));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    ASSERT_EQ(label->getLetterPositions().size(), 5u);
    // Letter 2 is the first 0 after the comma, so its rectangle starts at the left edge of the
    // texture.
    EXPECT_EQ(label->getLetterPositions()[2].textureRect, Rect(0, 0, 20, 24));

    label->setString("12\n3");
    EXPECT_EQ(label->getString(), "12\n3");
    // The longest line sets the width, 2 * 20 = 40, and the two lines give 2 * 30 = 60.
    EXPECT_EQ(label->getContentSize(), Size(40, 60));
    EXPECT_EQ(label->getLineCount(), 2);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, layout_settings_change_the_size_at_once) {
    Label* label = Label::createWithBMFont("ft_white.fnt", "12 34 56", TextHAlignment::LEFT, 90);
    // "12 34" takes 40 + 10 + 40 = 90 and just fits, so only "56" wraps. With the limit set to 0
    // there is no wrapping, and the whole text is 3 * 40 + 2 * 10 = 140 wide.
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_EQ(label->getContentSize(), Size(90, 60));
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(140, 30));
    label->setAdditionalKerning(1);
    // Kerning goes between letters and not after the last one: eight characters have seven gaps,
    // so 140 + 7 = 147.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 147);
    label->setLineHeight(40);
    // Two words no longer fit in 50, so each takes its own line and 3 * 40 = 120. A height of 0
    // leaves the height to the text.
    label->setDimensions(50, 0);
    EXPECT_EQ(label->getContentSize(), Size(50, 120));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 40);
}

TEST_F(LabelTest, truetype_labels_scale_their_metrics_and_unknown_fonts_still_have_a_size) {
    Label* label = Label::createWithTTF("Downloading...", "arial.ttf", 30);
    // Size 30 is three times the size of the metrics, so each of the 14 characters advances 15 and
    // the line is (9 + 2 + 1) * 3 = 36 high.
    EXPECT_EQ(label->getContentSize(), Size(14 * 15, 36));
    EXPECT_EQ(label->getTrueTypeMetrics(), FontCache::getInstance()->getTrueTypeMetrics("arial.ttf"));

    Label* boxed = Label::createWithTTF("ab", "arial.ttf", 20, Size(200, 100), TextHAlignment::RIGHT);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 100));
    // At size 20 each letter advances 10, so "ab" is 20 wide and, aligned right in 200, starts at
    // 180.
    EXPECT_FLOAT_EQ(boxed->getLetterPositions()[0].box.origin.x, 180);

    for (Label* unknown : {Label::createWithSystemFont("ab", "Helvetica-Bold", 20),
                           Label::createWithBMFont("ft_none.fnt", "ab")}) {
        ASSERT_NE(unknown, nullptr);
        EXPECT_GT(unknown->getContentSize().width, 0);
        EXPECT_GT(unknown->getContentSize().height, 0);
        EXPECT_EQ(unknown->getBitmapFont(), nullptr);
    }
}

TEST_F(LabelTest, a_font_loaded_later_is_used_at_the_next_change_and_a_removed_one_is_kept) {
    // The font is not in the cache yet, so the label starts without it and has to look again when
    // its text changes.
    Label* label = Label::createWithBMFont("ft_collect.fnt", "12");
    FontCache::getInstance()->addBitmapFont("ft_collect.fnt", digitFont());
    label->setString("123");
    EXPECT_EQ(label->getContentSize(), Size(60, 30));

    // The label has no parent, so this reference keeps it alive through the frame below. The cache
    // is empty by then, and a width of 4 * 20 = 80 shows that the label still holds its font.
    label->retain();
    FontCache::getInstance()->removeAllFonts();
    Director::getInstance()->mainLoop(1.0f / 60);
    label->setString("1234");
    EXPECT_EQ(label->getContentSize(), Size(80, 30));
    label->release();
}

TEST_F(LabelTest, text_colour_and_shadow_settings_are_readable) {
    Label* label = Label::createWithTTF("62", "arial.ttf", 62);
    EXPECT_FALSE(label->isShadowEnabled());
    label->setTextColor(Color4B::YELLOW);
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    EXPECT_EQ(label->getTextColor(), Color4B::YELLOW);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowColor(), Color4B::BLACK);
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(label->getShadowBlurRadius(), 0);
    label->disableShadow();
    EXPECT_FALSE(label->isShadowEnabled());
}

} // namespace
