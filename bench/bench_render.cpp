#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// One offscreen frame at 1280 x 720 of 5,000 sprites of 48 x 48 design points
// from four textures, scattered over the 1920 x 1080 design, upright or each
// turned (SDL's software renderer has a faster path for upright quads).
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
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(1280, 720);
    for (auto _ : state) {
        renderer->drawScene(scene);
    }
    state.SetItemsProcessed(state.iterations() * count);
    renderer.reset();
    engine::Director::destroyInstance();
}
BENCHMARK(BM_OffscreenFrameOfSprites)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->ArgNames({"sprites", "turned"})
    ->Unit(benchmark::kMillisecond);

} // namespace
