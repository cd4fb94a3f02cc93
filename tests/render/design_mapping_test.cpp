/*
 * Checks that one scene laid out in design units lands in the right place at several output sizes.
 * The block stays in the scene while each screenshot is taken at another size, and pixels on both
 * sides of its edges are probed.
 */
#include "RenderFixture.h"

#include "engine/scene/LayerColor.h"

namespace {

using engine::Color4B;

class DesignMappingTest : public RenderFixture {};

// A 300 x 150 block at design (600, 300) under the fixed-height 1920 x 1080
// design: the output shows it scaled by height / 1080, from the bottom-left.
TEST_P(DesignMappingTest, design_coordinates_scale_to_the_output_by_its_height) {
    engine::Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::LayerColor* block = engine::LayerColor::create(Color4B::BLUE, 300, 150);
    block->setPosition(600, 300);
    scene->addChild(block);
    const struct {
        int width, height;
    } outputs[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {640, 480}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(std::to_string(output.width) + " x " + std::to_string(output.height));
        const Screenshot shot = takeScreenshot(1, output.width, output.height);
        // Width plays no part. At 1280 x 720 the scale is 2/3: x 400..600, and rows 420..520
        // counted from the top.
        const float scale = output.height / 1080.0f;
        const float left = 600 * scale, right = 900 * scale;
        const float top = output.height - 450 * scale, bottom = output.height - 300 * scale;
        // Probes keep 2 pixels from the edges, which can fall between pixels: at 640 x 480 the
        // left one is at 266.67.
        EXPECT_EQ(shot.at(static_cast<int>(left) + 2, static_cast<int>(top) + 2), Color4B::BLUE);
        EXPECT_EQ(shot.at(static_cast<int>(right) - 2, static_cast<int>(bottom) - 2), Color4B::BLUE);
        EXPECT_EQ(shot.at(static_cast<int>(left) - 2, static_cast<int>(top) + 2), Color4B::BLACK);
        EXPECT_EQ(shot.at(static_cast<int>(right) + 2, static_cast<int>(bottom) - 2), Color4B::BLACK);
        EXPECT_EQ(shot.at(static_cast<int>(left) + 2, static_cast<int>(top) - 2), Color4B::BLACK);
        EXPECT_EQ(shot.at(static_cast<int>(left) + 2, static_cast<int>(bottom) + 2), Color4B::BLACK);
    }
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(DesignMappingTest);
