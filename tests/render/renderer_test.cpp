#include "RenderFixture.h"

#include "engine/images/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureUploads.h"
#include "engine/scene/LayerColor.h"
#include "support/TempFolder.h"

#include <SDL.h>

namespace {

using engine::Color4B;
using engine::Renderer;

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, offscreen_sizes_that_are_not_positive_are_refused) {
    EXPECT_EQ(Renderer::createOffscreen(0, 10), nullptr);
    EXPECT_EQ(Renderer::createOffscreen(10, -1), nullptr);
    EXPECT_EQ(Renderer::createForWindow(nullptr), nullptr);
}

// The screenshot is a PNG of the output, read back here with the engine's own decoder.
TEST_F(RendererTest, a_screenshot_is_saved_as_a_png_of_the_output) {
    engine::LayerColor* left = engine::LayerColor::create(Color4B::RED, 20, 30);
    scene->addChild(left);
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(40, 30);
    ASSERT_NE(renderer, nullptr);
    renderer->setClearColor(Color4B::BLUE);
    renderer->drawScene(scene);
    TempFolder folder;
    ASSERT_TRUE(renderer->saveScreenshot(folder.path() + "shot.png"));
    EXPECT_FALSE(renderer->saveScreenshot(folder.path() + "missing/folder/shot.png"));

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(folder.path() + "shot.png"));
    ASSERT_EQ(image.getWidth(), 40);
    ASSERT_EQ(image.getHeight(), 30);
    const std::vector<unsigned char>& rgba = image.getPixels()->getData();
    EXPECT_EQ(rgba, renderer->readPixels());
    EXPECT_EQ((std::vector<unsigned char>(rgba.begin(), rgba.begin() + 4)), (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<unsigned char>(rgba.end() - 4, rgba.end())), (std::vector<unsigned char>{0, 0, 255, 255}));
}

// A resized output draws the same design area at the new scale.
TEST_F(RendererTest, a_new_output_size_rescales_the_next_frame) {
    engine::Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::LayerColor* block = engine::LayerColor::create(Color4B::GREEN, 960, 540);
    scene->addChild(block);
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(192, 108);
    renderer->setOutputSize(0, 50);
    EXPECT_EQ(renderer->getOutputWidth(), 192);
    renderer->setOutputSize(384, 216);
    renderer->drawScene(scene);
    ASSERT_EQ(renderer->getOutputWidth(), 384);
    const std::vector<unsigned char> rgba = renderer->readPixels();
    ASSERT_EQ(rgba.size(), 384u * 216 * 4);
    auto green = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * 384 + x) * 4 + 1] == 255; };
    EXPECT_TRUE(green(190, 110));
    EXPECT_FALSE(green(194, 110));
    EXPECT_FALSE(green(190, 106));
}

TEST_F(RendererTest, global_z_order_draws_above_the_trees_order_and_negative_z_below_the_parent) {
    engine::LayerColor* parent = engine::LayerColor::create(Color4B::RED, 40, 40);
    engine::LayerColor* under = engine::LayerColor::create(Color4B::GREEN, 60, 20);
    parent->addChild(under, -1);
    engine::LayerColor* raised = engine::LayerColor::create(Color4B::BLUE, 20, 60);
    raised->setGlobalZOrder(1);
    scene->addChild(raised);
    scene->addChild(parent);
    const Screenshot shot = takeScreenshot(1, 80, 80);
    EXPECT_EQ(shot.at(30, row(10, 80)), Color4B::RED);
    EXPECT_EQ(shot.at(50, row(10, 80)), Color4B::GREEN);
    EXPECT_EQ(shot.at(10, row(10, 80)), Color4B::BLUE);
    EXPECT_EQ(shot.at(10, row(50, 80)), Color4B::BLUE);
}

// Uploads are made once per texture and let go once the engine lets go of the texture.
TEST_F(RendererTest, each_texture_is_uploaded_once_and_dropped_when_unused) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        engine::TextureUploads uploads(sdl);
        engine::Texture2D* kept = solidTexture("kept", 2, 2, Color4B::RED);
        engine::Texture2D* dropped = solidTexture("dropped", 2, 2, Color4B::RED);
        kept->retain();
        dropped->retain();
        engine::Texture2D* noPixels = engine::Texture2D::create("sizes only", engine::Size(4, 4));
        SDL_Texture* first = uploads.find(kept);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(uploads.find(kept), first);
        EXPECT_NE(uploads.find(dropped), nullptr);
        EXPECT_EQ(uploads.find(noPixels), nullptr);
        EXPECT_EQ(uploads.find(nullptr), nullptr);
        EXPECT_EQ(uploads.getUploadCount(), 2u);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        dropped->release();
        uploads.dropUnused();
        EXPECT_EQ(uploads.getUploadCount(), 1u);
        EXPECT_EQ(uploads.find(kept), first);
        // New pixels for the same texture are uploaded again.
        kept->setPixels(solidTexture("other", 3, 3, Color4B::BLUE)->getPixels());
        EXPECT_NE(uploads.find(kept), nullptr);
        EXPECT_EQ(uploads.getUploadCount(), 1u);
        kept->release();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace
