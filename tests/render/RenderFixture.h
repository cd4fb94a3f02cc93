#pragma once

#include "engine/math/Color4B.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A running scene drawn offscreen by the backend that is the test's
// parameter. Without a design resolution one design unit is one output
// pixel, y up from the bottom row. The GL cases skip, saying why, where no
// OpenGL ES context can be made.
class RenderFixture : public ::testing::TestWithParam<engine::RenderBackend> {
protected:
    void SetUp() override {
        std::string why;
        if (GetParam() == engine::RenderBackend::GL && !engine::Renderer::canDrawOffscreenWithGl(why)) {
            GTEST_SKIP() << "no OpenGL ES context can be made here (" << why << "): the GL backend is not tested";
        }
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    // The shared helper, drawn by the backend under test: the tests' bodies call this one.
    Screenshot takeScreenshot(int frames, int width, int height) const {
        return ::takeScreenshot(frames, width, height, GetParam());
    }
    std::unique_ptr<engine::Renderer> makeRenderer(int width, int height) const {
        return engine::Renderer::createOffscreen(width, height, GetParam());
    }

    // An autoreleased texture of one colour.
    static engine::Texture2D* solidTexture(const std::string& key, int width, int height,
                                           const engine::Color4B& color) {
        return texture(key, width, height, [&](int, int) { return color; });
    }
    // An autoreleased texture whose pixel (x, y), y down, is colorAt(x, y).
    static engine::Texture2D* texture(const std::string& key, int width, int height,
                                      const std::function<engine::Color4B(int, int)>& colorAt) {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const engine::Color4B c = colorAt(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return engine::Texture2D::createWithPixels(
            key, std::make_shared<engine::TexturePixels>(width, height, std::move(rgba)));
    }

    // Where a design point lands in a shot of that height: its pixel's column and row.
    static int row(float designY, int height) { return height - 1 - static_cast<int>(designY); }

    static bool near(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance = 2) {
        return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
               std::abs(actual.b - expected.b) <= tolerance;
    }

    engine::Scene* scene = nullptr;
};

inline std::string backendName(const ::testing::TestParamInfo<engine::RenderBackend>& info) {
    return engine::renderBackendName(info.param);
}

// Runs the suite's tests on both backends.
#define RENDER_TEST_ON_BOTH_BACKENDS(suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                              \
                             ::testing::Values(engine::RenderBackend::SOFTWARE, engine::RenderBackend::GL), \
                             backendName)
