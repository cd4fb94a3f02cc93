#include "RenderFixture.h"

#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/FontCache.h"
#include "engine/nodes/Label.h"
#include "engine/textures/TextureCache.h"

namespace {

using engine::Color4B;
using engine::Label;

class LabelDrawingTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Glyph 'A' is a solid 8 x 16 block advancing 10.
        engine::BitmapFont* font = engine::BitmapFont::create(16, 12);
        font->setGlyph(U'A', {engine::Rect(0, 0, 8, 16), 0, 0, 10, 0});
        font->addPage("blocks.png");
        engine::FontCache::getInstance()->addBitmapFont("blocks.fnt", font);
        engine::Director::getInstance()->getTextureCache()->addTexture(
            "blocks.png", solidTexture("blocks.png", 8, 16, Color4B::WHITE));
    }
    void TearDown() override {
        engine::FontCache::destroyInstance();
        RenderFixture::TearDown();
    }

    // The columns of `shot` with a pixel brighter than half along row `y`.
    static std::vector<int> litColumns(const Screenshot& shot, int y) {
        std::vector<int> columns;
        for (int x = 0; x < shot.width; ++x) {
            if (shot.at(x, y).r > 128) {
                columns.push_back(x);
            }
        }
        return columns;
    }
};

TEST_P(LabelDrawingTest, bitmap_letters_draw_their_glyph_pictures_where_the_layout_puts_them) {
    Label* label = Label::createWithBMFont("blocks.fnt", "AAA");
    label->setAnchorPoint(engine::Vec2::ZERO);
    label->setPosition(20, 10);
    scene->addChild(label);
    const Screenshot shot = takeScreenshot(1, 80, 40);
    std::vector<int> expected;
    for (int letter = 0; letter < 3; ++letter) {
        for (int x = 0; x < 8; ++x) {
            expected.push_back(20 + letter * 10 + x);
        }
    }
    EXPECT_EQ(litColumns(shot, row(18, 40)), expected);
    EXPECT_GE(label->getContentSize().width, 28);
    EXPECT_TRUE(litColumns(shot, row(8, 40)).empty());
    EXPECT_TRUE(litColumns(shot, row(27, 40)).empty());
}

TEST_P(LabelDrawingTest, a_shadow_is_the_text_again_offset_and_underneath) {
    Label* label = Label::createWithBMFont("blocks.fnt", "AA");
    label->setAnchorPoint(engine::Vec2::ZERO);
    label->setPosition(20, 10);
    label->enableShadow(Color4B::RED, engine::Size(3, -3));
    scene->addChild(label);
    const Screenshot shot = takeScreenshot(1, 80, 40);
    EXPECT_EQ(shot.at(25, row(15, 40)), Color4B::WHITE);
    // Between the letters and below them only the shadow shows.
    EXPECT_EQ(shot.at(29, row(15, 40)), Color4B::RED);
    EXPECT_EQ(shot.at(25, row(8, 40)), Color4B::RED);
    EXPECT_EQ(shot.at(25, row(5, 40)), Color4B::BLACK);
}

// Rasterised glyphs stay inside the width the font's measurements gave the label, and fill it.
TEST_P(LabelDrawingTest, truetype_letters_fill_the_labels_measured_width) {
    Label* label = Label::createWithTTF("Hello world", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 40);
    label->setAnchorPoint(engine::Vec2::ZERO);
    label->setPosition(10, 10);
    scene->addChild(label);
    const float width = label->getContentSize().width;
    ASSERT_GT(width, 150);
    const Screenshot shot = takeScreenshot(1, 320, 80);
    int left = shot.width, right = -1;
    for (int y = 0; y < shot.height; ++y) {
        for (int x : litColumns(shot, y)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GE(left, 10);
    EXPECT_LE(right, 10 + width + 1);
    EXPECT_GT(right - left, 0.85f * width);
}

// TrueType letters are drawn from fonts of at most 256 pixels: larger text
// is those letters scaled up, as tall as the size asks.
TEST_P(LabelDrawingTest, truetype_letters_beyond_the_largest_font_size_are_scaled_to_their_size) {
    Label* label = Label::createWithTTF("H", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 40);
    label->setAnchorPoint(engine::Vec2::ZERO);
    label->setPosition(4, 4);
    scene->addChild(label);
    // The rows with ink, at scales that draw 120 and 360 pixels of font.
    const auto inkRows = [&](float scale) {
        label->setScale(scale);
        const Screenshot shot = takeScreenshot(1, 300, 500);
        int rows = 0;
        for (int y = 0; y < shot.height; ++y) {
            rows += litColumns(shot, y).empty() ? 0 : 1;
        }
        return rows;
    };
    const int small = inkRows(3);
    ASSERT_GT(small, 60);
    EXPECT_NEAR(inkRows(9), 3 * small, 6);
}

// A label whose font is missing is drawn exactly as one in the fallback font
// file itself: at its own size, or at 30 points for a bitmap font.
TEST_P(LabelDrawingTest, a_label_without_its_font_draws_as_the_fallback_font_lays_it_out) {
    const char* const fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const auto shotOf = [this](Label* label) {
        label->setAnchorPoint(engine::Vec2::ZERO);
        label->setPosition(10, 10);
        scene->addChild(label);
        const Screenshot shot = takeScreenshot(1, 400, 80);
        label->removeFromParent();
        return shot;
    };
    const struct {
        const char* name;
        Label* (*missing)();
        float fallbackSize;
    } cases[] = {
        {"TrueType", [] { return Label::createWithTTF("Player Coins Wil", "nowhere.ttf", 40); }, 40},
        {"bitmap", [] { return Label::createWithBMFont("nowhere.fnt", "Player Coins Wil"); }, 30},
    };
    for (const auto& c : cases) {
        const Screenshot own = shotOf(Label::createWithTTF("Player Coins Wil", fallback, c.fallbackSize));
        const Screenshot missing = shotOf(c.missing());
        ASSERT_FALSE(own.isUniform()) << c.name;
        EXPECT_EQ(missing.rgba, own.rgba) << c.name;
    }
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(LabelDrawingTest);
