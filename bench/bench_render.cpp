#include "engine/base/Random.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"

#include "OffscreenDrawing.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Draws the scene once per iteration, each frame finished.
void drawFrames(benchmark::State& state, engine::Renderer& renderer, engine::Scene* scene) {
    for (auto _ : state) {
        drawFinished(renderer, scene);
    }
    reportDrawCalls(state, &renderer);
}

// One offscreen frame at 1280 x 720 of 5,000 sprites of 48 x 48 design points
// from four textures taken in turn, scattered over the 1920 x 1080 design,
// upright or each turned, by SDL's software renderer or by GL.
void BM_OffscreenFrameOfSprites(benchmark::State& state) {
    engine::useSeededRandom(1);
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    std::vector<engine::Texture2D*> textures;
    for (int t = 0; t < 4; ++t) {
        std::vector<unsigned char> rgba(64 * 64 * 4);
        for (size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = static_cast<unsigned char>(i * (t + 3));
        }
        textures.push_back(engine::Texture2D::createWithPixels(
            "picture", std::make_shared<engine::TexturePixels>(64, 64, std::move(rgba))));
    }
    const int count = static_cast<int>(state.range(0));
    const bool turned = state.range(1) != 0;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(textures[static_cast<size_t>(i) % 4]);
        sprite->setPosition(static_cast<float>(engine::nextRandom() % 1920),
                            static_cast<float>(engine::nextRandom() % 1080));
        sprite->setRotation(turned ? static_cast<float>(engine::nextRandom() % 360) : 0);
        sprite->setScale(0.75f);
        scene->addChild(sprite);
    }
    director->mainLoop(1.0f / 60.0f);
    if (std::unique_ptr<engine::Renderer> renderer = offscreenRenderer(state, state.range(2))) {
        drawFrames(state, *renderer, scene);
        state.SetItemsProcessed(state.iterations() * count);
    }
    engine::Director::destroyInstance();
}
BENCHMARK(BM_OffscreenFrameOfSprites)
    ->ArgsProduct({{5000}, {0, 1}, {SOFTWARE, GL}})
    ->ArgNames({"sprites", "turned", "drawn"})
    ->Unit(benchmark::kMillisecond);

// One offscreen frame at 1280 x 720 of the bomb's aiming overlay: the whole
// 1920 x 1080 design dimmed through an inverted clipping node whose stencil
// holds five column holes and a panel hole, optionally a round hole too (a
// disc clips row by row), by either backend.
void BM_OffscreenFrameUnderAnOverlay(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    engine::DrawNode* holes = engine::DrawNode::create();
    for (int column = 0; column < 5; ++column) {
        const engine::Vec2 corner(352.5f + 253 * column, 234);
        holes->drawPolygon({corner, corner + engine::Vec2(223, 0), corner + engine::Vec2(223, 660),
                            corner + engine::Vec2(0, 660)},
                           engine::Color4F::WHITE, 1, engine::Color4F::WHITE);
    }
    holes->drawSolidRect({1740, 100}, {1920, 580}, engine::Color4F::WHITE);
    if (state.range(0) != 0) {
        holes->drawDot({200, 800}, 150, engine::Color4F::WHITE);
    }
    engine::ClippingNode* overlay = engine::ClippingNode::create(holes);
    overlay->setInverted(true);
    overlay->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 192), 1920, 1080));
    scene->addChild(overlay);
    director->mainLoop(1.0f / 60.0f);
    if (std::unique_ptr<engine::Renderer> renderer = offscreenRenderer(state, state.range(1))) {
        drawFrames(state, *renderer, scene);
    }
    engine::Director::destroyInstance();
}
BENCHMARK(BM_OffscreenFrameUnderAnOverlay)
    ->ArgsProduct({{0, 1}, {SOFTWARE, GL}})
    ->ArgNames({"round hole", "drawn"})
    ->Unit(benchmark::kMillisecond);

} // namespace
