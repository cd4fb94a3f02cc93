// A headless screenshot of the lobby: the machine list, the top bar and the
// coin counter are drawn where the layer puts them.
#include "LobbyFixture.h"

#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/FontCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/textures/TexturePixels.h"
#include "support/Screenshot.h"

#include <memory>

namespace lobby_test {

namespace {

using engine::Color4B;

// The shot is 1280 x 720: two thirds of the design size.
constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 720;
const Color4B kBackground(0, 0, 96, 255);
const Color4B kTopBar(0, 160, 0, 255);
const Color4B kMachines[] = {Color4B(200, 0, 0, 255), Color4B(200, 100, 0, 255), Color4B(0, 120, 200, 255)};
const Color4B kDigits(255, 255, 255, 255);

class LobbyScreenshotTest : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        useQuietArrivals();
        paint("bg_lobby.jpg", 1920, 1080, kBackground);
        paint("bg_top_tool_bar.png", 1800, 140, kTopBar);
        for (int i = 0; i < 3; ++i) {
            paint(std::string(kMachinesTags[i]) + ".png", 400, 500, kMachines[i]);
        }
        // The counter's font: every digit and the comma a solid 20 x 30 block advancing 24.
        engine::BitmapFont* font = engine::BitmapFont::create(30, 24);
        for (char32_t glyph : std::u32string(U"0123456789,")) {
            font->setGlyph(glyph, {engine::Rect(0, 0, 20, 30), 0, 0, 24, 0});
        }
        font->addPage("digits.png");
        engine::FontCache::getInstance()->addBitmapFont("ft_white.fnt", font);
        engine::Director::getInstance()->getTextureCache()->addTexture("digits.png",
                                                                       solid("digits.png", 20, 30, kDigits));
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        engine::FontCache::destroyInstance();
    }
    static constexpr const char* kMachinesTags[] = {"oz", "vegas", "fruit"};

    static engine::Texture2D* solid(const std::string& key, int width, int height, const Color4B& color) {
        std::vector<unsigned char> rgba;
        for (int i = 0; i < width * height; ++i) {
            rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        }
        return engine::Texture2D::createWithPixels(
            key, std::make_shared<engine::TexturePixels>(width, height, std::move(rgba)));
    }
    // The picture `name` drawn in one colour.
    static void paint(const std::string& name, int width, int height, const Color4B& color) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(solid(name + "-pixels", width, height, color),
                                        engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
            name);
    }
    // The shot's pixel of a design point (y up).
    static Color4B at(const Screenshot& shot, float x, float y) {
        return shot.at(static_cast<int>(x * 2 / 3), kShotHeight - 1 - static_cast<int>(y * 2 / 3));
    }
};

TEST_F(LobbyScreenshotTest, shows_the_machine_list_the_top_bar_and_the_coin_counter) {
    arrive(1);
    frames(10);
    const Screenshot shot = takeScreenshot(1, kShotWidth, kShotHeight);
    if (shot.width == 0) {
        GTEST_SKIP() << "no renderer can be made here";
    }
    // The first three machines side by side, 320 wide, around the list's middle row.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at(shot, 320.0f * i + 160, 570), kMachines[i]) << kMachinesTags[i];
        EXPECT_EQ(at(shot, 320.0f * i + 20, 400), kMachines[i]) << kMachinesTags[i];
    }
    EXPECT_EQ(at(shot, 960, 1075), kTopBar);
    EXPECT_EQ(at(shot, 30, 1075), kBackground) << "the top bar is 1800 wide, centred";
    // "1,250,000": nine glyphs 24 apart, centred on (470, 1010).
    int lit = 0;
    for (float x = 470 - 4.5f * 24; x < 470 + 4.5f * 24; x += 3) {
        lit += at(shot, x, 1010) == kDigits;
    }
    EXPECT_GT(lit, 40) << "the counter's digits are drawn on the top bar";
    EXPECT_EQ(at(shot, 470 - 4.5f * 24 - 30, 1010), kTopBar) << "and nothing left of them";
}

} // namespace

} // namespace lobby_test
