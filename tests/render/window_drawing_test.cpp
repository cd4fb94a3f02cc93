// Drawing into a real window: an X server of the test's own stands in for
// the display, so the window path runs where CI has none.

#include "RenderFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "support/VirtualDisplay.h"

#include <SDL.h>

namespace {

using engine::Color4B;
using engine::RenderBackend;
using engine::Renderer;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class WindowDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.isRunning()) << display.failure();
        // The display's own driver, whatever the environment asks for.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override {
        renderer.reset();
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Director::destroyInstance();
    }

    // Opens the window as the desktop program does for `backend` and makes its renderer.
    void open(RenderBackend windowFor, RenderBackend drawWith) {
        window = SDL_CreateWindow("window drawing", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                  kHeight, SDL_WINDOW_RESIZABLE | Renderer::prepareWindow(windowFor));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = Renderer::createForWindow(window, drawWith);
    }

    // Blocks of colour, a picture turned and seen through, as a screen would have.
    void fillScene() {
        engine::LayerColor* back = engine::LayerColor::create(Color4B(30, 60, 90, 255), 120, 80);
        back->setPosition(10, 20);
        scene->addChild(back);
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                rgba.insert(rgba.end(), {static_cast<unsigned char>(x * 8), static_cast<unsigned char>(y * 8), 200,
                                         static_cast<unsigned char>(128 + x * 4)});
            }
        }
        engine::Sprite* picture = engine::Sprite::createWithTexture(engine::Texture2D::createWithPixels(
            "window picture", std::make_shared<engine::TexturePixels>(32, 32, std::move(rgba))));
        picture->setPosition(80, 60);
        picture->setRotation(30);
        picture->setScale(1.5f);
        picture->setOpacity(200);
        scene->addChild(picture);
    }

    // The frame `backend` draws of the scene offscreen, at the window's first size.
    static std::vector<unsigned char> offscreenFrame(engine::Scene* scene, RenderBackend backend) {
        std::unique_ptr<Renderer> offscreen = Renderer::createOffscreen(kWidth, kHeight, backend);
        if (!offscreen) {
            return {};
        }
        offscreen->drawScene(scene);
        return offscreen->readPixels();
    }

    // Waits for the window system to report the window's new size.
    bool resized(int& width, int& height) {
        SDL_Event event;
        // A guard against a lost event, not a time the resize is expected to take.
        for (int wait = 0; wait < 100; ++wait) {
            while (SDL_WaitEventTimeout(&event, 100)) {
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    width = event.window.data1;
                    height = event.window.data2;
                    return true;
                }
            }
        }
        return false;
    }

    VirtualDisplay display;
    engine::Scene* scene = nullptr;
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(WindowDrawingTest, gl_in_a_window_draws_what_it_draws_offscreen_frame_after_frame) {
    fillScene();
    open(RenderBackend::GL, RenderBackend::GL);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->getBackend(), RenderBackend::GL);
    EXPECT_EQ(renderer->getOutputWidth(), kWidth);
    EXPECT_EQ(renderer->getOutputHeight(), kHeight);
    const std::vector<unsigned char> expected = offscreenFrame(scene, RenderBackend::GL);
    ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        renderer->drawScene(scene);
        EXPECT_EQ(renderer->readPixels(), expected);
        renderer->present();
    }
}

// The host hands the window's new size on; the next frame fills it with the
// same design area at the new scale.
TEST_F(WindowDrawingTest, a_resized_gl_window_is_drawn_at_its_new_size) {
    engine::Director::getInstance()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FIXED_HEIGHT);
    scene->addChild(engine::LayerColor::create(Color4B::GREEN, kWidth / 2, kHeight));
    open(RenderBackend::GL, RenderBackend::GL);
    ASSERT_NE(renderer, nullptr);
    renderer->drawScene(scene);
    renderer->present();

    SDL_SetWindowSize(window, kWidth * 2, kHeight * 2);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(resized(width, height));
    ASSERT_EQ(width, kWidth * 2);
    ASSERT_EQ(height, kHeight * 2);
    renderer->setOutputSize(width, height);
    renderer->drawScene(scene);
    const std::vector<unsigned char> rgba = renderer->readPixels();
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * height * 4);
    auto green = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 1] == 255; };
    EXPECT_TRUE(green(0, 0));
    EXPECT_TRUE(green(kWidth - 1, height - 1));
    EXPECT_FALSE(green(kWidth, 0));
    EXPECT_FALSE(green(width - 1, height - 1));
    renderer->present();
}

// A window that cannot take GL is drawn by SDL's software renderer when the
// choice is automatic, and refused when GL was asked for.
TEST_F(WindowDrawingTest, a_window_without_gl_falls_back_on_the_software_renderer) {
    fillScene();
    open(RenderBackend::SOFTWARE, RenderBackend::GL);
    EXPECT_EQ(renderer, nullptr);
    renderer = Renderer::createForWindow(window, RenderBackend::AUTOMATIC);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->getBackend(), RenderBackend::SOFTWARE);
    renderer->drawScene(scene);
    EXPECT_EQ(renderer->readPixels(), offscreenFrame(scene, RenderBackend::SOFTWARE));
    renderer->present();
}

} // namespace
