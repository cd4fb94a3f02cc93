#pragma once

#include "engine/math/Color4B.h"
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

// A running scene drawn offscreen. Without a design resolution one design
// unit is one output pixel, y up from the bottom row.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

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
