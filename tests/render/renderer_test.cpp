/*
 * Draws small scenes off screen on the GL and software backends and compares the pixels read back,
 * along with the bookkeeping of uploaded textures. Most cases fill the fixture's scene, draw it
 * through a renderer or takeScreenshot, then probe points on either side of an expected edge. The
 * upload case goes below the renderer and builds device, atlas and uploads by hand, so that it can
 * watch their counts. Pixel rows run from the top while the scene's y runs up, so probes in scene
 * coordinates pass through row().
 */
#include "RenderFixture.h"

#include "engine/images/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/GlDevice.h"
#include "engine/render/SoftwareDevice.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureUploads.h"
#include "engine/scene/LayerColor.h"
#include "support/TempFolder.h"


namespace {

using engine::Color4B;
using engine::Renderer;

class RendererTest : public RenderFixture {
protected:
    // The text in `why` goes no further than this function, so a caller has to check the pointer
    // for null itself.
    std::unique_ptr<engine::RenderDevice> makeDevice(int width, int height) const {
        std::string why;
        if (GetParam() == engine::RenderBackend::GL) {
            return engine::GlDevice::offscreen(width, height, why);
        }
        return engine::SoftwareDevice::offscreen(width, height);
    }
};

TEST_P(RendererTest, offscreen_sizes_that_are_not_positive_are_refused) {
    EXPECT_EQ(makeRenderer(0, 10), nullptr);
    EXPECT_EQ(makeRenderer(10, -1), nullptr);
    EXPECT_EQ(Renderer::createForWindow(nullptr, GetParam()), nullptr);
}

// The screenshot is a PNG of the output, read back here with the engine's own decoder.
TEST_P(RendererTest, a_screenshot_is_saved_as_a_png_of_the_output) {
    engine::LayerColor* left = engine::LayerColor::create(Color4B::RED, 20, 30);
    scene->addChild(left);
    std::unique_ptr<Renderer> renderer = makeRenderer(40, 30);
    ASSERT_NE(renderer, nullptr);
    renderer->setClearColor(Color4B::BLUE);
    renderer->drawScene(scene);
    TempFolder folder;
    ASSERT_TRUE(renderer->saveScreenshot(folder.path() + "shot.png"));
    // A folder that does not exist makes the save report false.
    EXPECT_FALSE(renderer->saveScreenshot(folder.path() + "missing/folder/shot.png"));

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(folder.path() + "shot.png"));
    ASSERT_EQ(image.getWidth(), 40);
    ASSERT_EQ(image.getHeight(), 30);
    const std::vector<unsigned char>& rgba = image.getPixels()->getData();
    // PNG loses nothing, so the whole buffer can be compared byte for byte.
    EXPECT_EQ(rgba, renderer->readPixels());
    // The first four bytes are the top left pixel, under the red layer's 20 columns; the last four
    // are the bottom right one, at column 39, where only the clear colour shows.
    EXPECT_EQ((std::vector<unsigned char>(rgba.begin(), rgba.begin() + 4)), (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<unsigned char>(rgba.end() - 4, rgba.end())), (std::vector<unsigned char>{0, 0, 255, 255}));
}

// A resized output draws the same design area at the new scale.
TEST_P(RendererTest, a_new_output_size_rescales_the_next_frame) {
    engine::Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::LayerColor* block = engine::LayerColor::create(Color4B::GREEN, 960, 540);
    scene->addChild(block);
    std::unique_ptr<Renderer> renderer = makeRenderer(192, 108);
    // A size with a zero side is ignored, and the old width stays.
    renderer->setOutputSize(0, 50);
    EXPECT_EQ(renderer->getOutputWidth(), 192);
    renderer->setOutputSize(384, 216);
    renderer->drawScene(scene);
    ASSERT_EQ(renderer->getOutputWidth(), 384);
    const std::vector<unsigned char> rgba = renderer->readPixels();
    ASSERT_EQ(rgba.size(), 384u * 216 * 4);
    // Four bytes a pixel, green second: (190, 110) reads byte (110 * 384 + 190) * 4 + 1 = 169721.
    auto green = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * 384 + x) * 4 + 1] == 255; };
    // The scale is now 216 / 1080 = 0.2, so the block is 192 x 108 pixels in the bottom left
    // corner: columns 0 to 191, rows 108 to 215. Each probe lies within two or three pixels of one
    // of those edges.
    EXPECT_TRUE(green(190, 110));
    EXPECT_FALSE(green(194, 110));
    EXPECT_FALSE(green(190, 106));
}

TEST_P(RendererTest, global_z_order_draws_above_the_trees_order_and_negative_z_below_the_parent) {
    engine::LayerColor* parent = engine::LayerColor::create(Color4B::RED, 40, 40);
    engine::LayerColor* under = engine::LayerColor::create(Color4B::GREEN, 60, 20);
    parent->addChild(under, -1);
    engine::LayerColor* raised = engine::LayerColor::create(Color4B::BLUE, 20, 60);
    // Added before the parent, this layer would lie under it at (10, 10) by tree order alone.
    raised->setGlobalZOrder(1);
    scene->addChild(raised);
    scene->addChild(parent);
    const Screenshot shot = takeScreenshot(1, 80, 80);
    // Parent and child both cover x = 30, and the parent wins; at x = 50, past the parent's 40,
    // the child shows.
    EXPECT_EQ(shot.at(30, row(10, 80)), Color4B::RED);
    EXPECT_EQ(shot.at(50, row(10, 80)), Color4B::GREEN);
    EXPECT_EQ(shot.at(10, row(10, 80)), Color4B::BLUE);
    EXPECT_EQ(shot.at(10, row(50, 80)), Color4B::BLUE);
}

// Uploads are made once per texture and let go once the engine lets go of the texture.
TEST_P(RendererTest, each_texture_is_uploaded_once_and_dropped_when_unused) {
    std::unique_ptr<engine::RenderDevice> device = makeDevice(8, 8);
    ASSERT_NE(device, nullptr);
    engine::TextureAtlas atlas(*device);
    engine::TextureUploads uploads(atlas);
    engine::Texture2D* kept = solidTexture("kept", 2, 2, Color4B::RED);
    engine::Texture2D* dropped = solidTexture("dropped", 2, 2, Color4B::RED);
    // The test holds its own references, so each texture stays in use until its release() below.
    kept->retain();
    dropped->retain();
    engine::Texture2D* noPixels = engine::Texture2D::create("sizes only", engine::Size(4, 4));
    const engine::TextureRegion* first = uploads.find(kept);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(uploads.find(kept), first);
    EXPECT_NE(uploads.find(dropped), nullptr);
    // A texture without pixels and a null one find nothing and add nothing to the count, which
    // stays at the two real textures.
    EXPECT_EQ(uploads.find(noPixels), nullptr);
    EXPECT_EQ(uploads.find(nullptr), nullptr);
    EXPECT_EQ(uploads.getUploadCount(), 2u);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    dropped->release();
    uploads.dropUnused();
    EXPECT_EQ(uploads.getUploadCount(), 1u);
    // Dropping one upload must not move the region of another: the same pointer comes back.
    EXPECT_EQ(uploads.find(kept), first);
    // New pixels for the same texture are uploaded again.
    kept->setPixels(solidTexture("other", 3, 3, Color4B::BLUE)->getPixels());
    EXPECT_NE(uploads.find(kept), nullptr);
    // The new pixels take the place of the old entry instead of adding a second one.
    EXPECT_EQ(uploads.getUploadCount(), 1u);
    kept->release();
    uploads.dropUnused();
    EXPECT_EQ(uploads.getUploadCount(), 0u);
    EXPECT_EQ(atlas.getPageCount(), 0u);
}

// Two renderers alive at once, drawn in turn: each keeps its own picture
// and its own uploads (on GL, each its own context).
TEST_P(RendererTest, two_renderers_drawn_in_turn_keep_their_own_pictures) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture("red", 10, 10, Color4B::RED));
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    std::unique_ptr<Renderer> first = makeRenderer(20, 20);
    std::unique_ptr<Renderer> second = makeRenderer(30, 30);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->drawScene(scene);
    second->setClearColor(Color4B::BLUE);
    second->drawScene(scene);
    // Only the first renderer draws after this change, so the second must still hold the red
    // sprite when both are read back.
    sprite->setTexture(solidTexture("green", 10, 10, Color4B::GREEN));
    first->drawScene(scene);
    const Screenshot one{20, 20, first->readPixels()};
    const Screenshot two{30, 30, second->readPixels()};
    EXPECT_EQ(one.at(10, row(10, 20)), Color4B::GREEN);
    EXPECT_EQ(one.at(18, row(18, 20)), Color4B::BLACK);
    EXPECT_EQ(two.at(10, row(10, 30)), Color4B::RED);
    // The sprite spans 5 to 15 each way, so this point shows the clear colour, which was set on
    // the second renderer alone.
    EXPECT_EQ(two.at(25, row(25, 30)), Color4B::BLUE);
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(RendererTest);
