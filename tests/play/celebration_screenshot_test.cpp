#include "LineLayerFixture.h"

#include "engine/scene/LayerColor.h"
#include "state/Me.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using slots_kelvo::PlayScreenState;

// The big win and the level-up panel drawn offscreen over the reels, as the
// desktop program's headless screenshots draw them; the celebrations' own art
// is missing.
class CelebrationScreenshotTest : public LineLayerFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        LineLayerFixture::SetUp();
        scene->addChild(engine::LayerColor::create(engine::Color4B::WHITE, 1920, 1080), -1);
    }
    // A point of the screen's top-left corner, clear of the reels and the celebrations' content.
    static engine::Color4B corner(const Screenshot& shot) { return shot.at(10, 10); }
    // Black at half opacity over what was there.
    static bool halfAsBright(const engine::Color4B& c, const engine::Color4B& before) {
        return std::abs(c.r - before.r / 2) <= 3 && std::abs(c.g - before.g / 2) <= 3 &&
               std::abs(c.b - before.b / 2) <= 3;
    }
};

TEST_F(CelebrationScreenshotTest, a_big_win_darkens_the_screen_and_shows_its_amount) {
    const Screenshot before = takeScreenshot(1, kWidth, kHeight);
    ASSERT_FALSE(before.rgba.empty());
    PlayScreenState::sessionWin = 1000000;
    post("MSG_SHOW_BIG_WIN");
    const Screenshot during = takeScreenshot(100, kWidth, kHeight);
    EXPECT_TRUE(halfAsBright(corner(during), corner(before)));
    EXPECT_FALSE(during.isUniform());
    EXPECT_NE(during.rgba, before.rgba);
}

TEST_F(CelebrationScreenshotTest, the_level_up_panel_darkens_the_screen_and_shows_the_level) {
    PlayScreenState::shownLevel = 12;
    controller->getMe()->xpLevel = 13;
    PlayScreenState::levelupShowing = true;
    const Screenshot before = takeScreenshot(1, kWidth, kHeight);
    post("MSG_SHOW_LEVELUP", 13);
    const Screenshot during = takeScreenshot(200, kWidth, kHeight);
    ASSERT_FALSE(during.rgba.empty());
    EXPECT_TRUE(halfAsBright(corner(during), corner(before)));
    EXPECT_FALSE(during.isUniform());
}

} // namespace
