#include "engine/base/Random.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"

#include "OffscreenDrawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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

// The sprites' frame with no engine in front of GL: the same 5,000 quads of
// 32 x 32 pixels, upright or turned, from four 64 x 64 pictures on one
// page, built once and handed to the GL device each frame ready-made, in
// the parts it asks for. What this machine's GL itself needs for the
// frame, to hold the whole frame's figure against.
void BM_OffscreenReadyMadeQuads(benchmark::State& state) {
    std::string why;
    std::unique_ptr<engine::GlDevice> device = engine::GlDevice::offscreen(1280, 720, why);
    if (!device) {
        state.SkipWithError(why.c_str());
        return;
    }
    constexpr size_t kQuads = 5000;
    constexpr int kPage = 1024;
    constexpr int kPicture = 64;
    std::vector<unsigned char> page(kPage * kPage * 4);
    for (size_t i = 0; i < page.size(); ++i) {
        page[i] = static_cast<unsigned char>(i * 7);
    }
    std::unique_ptr<engine::DeviceTexture> texture = device->createTexture(kPage, kPage, page.data());
    // Parts of whole quads as the device asks for them, each one run on the
    // page; a run going on from the part before is not another draw.
    const int perPart = device->getVerticesPerPart();
    const size_t quadsPerPart = perPart > 0 ? static_cast<size_t>(perPart) / 4 : kQuads;
    struct Part {
        std::vector<SDL_Vertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<engine::DrawRun> runs;
    };
    std::vector<Part> parts;
    engine::useSeededRandom(1);
    const bool turned = state.range(0) != 0;
    const float side = static_cast<float>(kPicture) / kPage;
    for (size_t quad = 0; quad < kQuads; ++quad) {
        if (quad % quadsPerPart == 0) {
            parts.emplace_back();
            engine::DrawRun run;
            run.texture = texture.get();
            run.continuesPrevious = parts.size() > 1;
            parts.back().runs.push_back(run);
        }
        Part& part = parts.back();
        const float x = static_cast<float>(engine::nextRandom() % 1280);
        const float y = static_cast<float>(engine::nextRandom() % 720);
        const float angle = turned ? static_cast<float>(engine::nextRandom() % 360) * 3.14159265f / 180 : 0;
        const float u0 = static_cast<float>(quad % 2) * side;
        const float v0 = static_cast<float>(quad / 2 % 2) * side;
        const float corners[4][4] = {{-16, 16, u0, v0 + side}, {16, 16, u0 + side, v0 + side},
                                     {16, -16, u0 + side, v0}, {-16, -16, u0, v0}};
        const auto first = static_cast<int>(part.vertices.size());
        for (const auto& c : corners) {
            part.vertices.push_back({{x + c[0] * std::cos(angle) - c[1] * std::sin(angle),
                                      y + c[0] * std::sin(angle) + c[1] * std::cos(angle)},
                                     {255, 255, 255, 255},
                                     {c[2], c[3]}});
        }
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            part.indices.push_back(static_cast<uint16_t>(first + corner));
        }
        part.runs.back().vertexCount = static_cast<int>(part.vertices.size());
        part.runs.back().indexCount = static_cast<int>(part.indices.size());
    }
    for (auto _ : state) {
        device->clear(engine::Color4B(0, 0, 0, 255));
        for (const Part& part : parts) {
            device->draw(engine::FrameGeometry{part.vertices, part.indices, part.runs});
        }
        device->finish();
    }
    state.counters["drawCalls"] = device->getDrawCallCount();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kQuads));
}
BENCHMARK(BM_OffscreenReadyMadeQuads)->ArgName("turned")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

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
