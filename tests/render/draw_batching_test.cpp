#include "RenderFixture.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"

#include <functional>

namespace {

using engine::Color4B;
using engine::RenderBackend;
using engine::Sprite;

class DrawBatchingTest : public RenderFixture {
protected:
    // The draw calls of one frame of the scene.
    int drawCalls(int width, int height) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        std::unique_ptr<engine::Renderer> renderer = makeRenderer(width, height);
        renderer->drawScene(scene);
        return renderer->getDrawCallCount();
    }
};

void addSprite(engine::Node* parent, engine::Texture2D* picture, float x, float y) {
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(x, y);
    parent->addChild(sprite);
}

// Triangles go to the device in runs that share a texture, a blend and a
// clip: small pictures share a page and so a run, a large picture has a
// texture of its own, a clip starts a run of its own (on GL a stencil clip
// is one more draw, which writes it). On GL a colour fill samples the page
// too; the software renderer fills without a texture.
TEST_P(DrawBatchingTest, a_frame_draws_one_run_per_texture_blend_and_clip) {
    const struct {
        const char* name;
        std::function<void(engine::Scene*)> build;
        int glCalls;
        // -1: depends on how the software renderer cuts the clip.
        int softwareCalls;
    } cases[] = {
        {"two hundred sprites of four small pictures, taken in turn",
         [](engine::Scene* scene) {
             engine::Texture2D* pictures[4];
             for (int i = 0; i < 4; ++i) {
                 pictures[i] = solidTexture("small " + std::to_string(i), 16, 16, Color4B(40 * i, 0, 0, 255));
             }
             for (int i = 0; i < 200; ++i) {
                 addSprite(scene, pictures[i % 4], static_cast<float>(i % 20) * 8, static_cast<float>(i / 20) * 8);
             }
         },
         1, 1},
        {"eight sprites taking two large pictures in turn",
         [](engine::Scene* scene) {
             engine::Texture2D* large[2] = {solidTexture("large a", 300, 300, Color4B::RED),
                                            solidTexture("large b", 300, 300, Color4B::BLUE)};
             for (int i = 0; i < 8; ++i) {
                 addSprite(scene, large[i % 2], static_cast<float>(i) * 20, 50);
             }
         },
         8, 8},
        {"small sprites with a colour layer between them",
         [](engine::Scene* scene) {
             engine::Texture2D* small = solidTexture("small", 16, 16, Color4B::RED);
             addSprite(scene, small, 20, 20);
             scene->addChild(engine::LayerColor::create(Color4B(0, 0, 0, 128), 100, 100));
             addSprite(scene, small, 60, 60);
         },
         1, 3},
        {"sprites inside a clipping panel between sprites outside it",
         [](engine::Scene* scene) {
             engine::Texture2D* small = solidTexture("small", 16, 16, Color4B::RED);
             addSprite(scene, small, 10, 10);
             engine::Layout* panel = engine::Layout::create();
             panel->setContentSize({60, 60});
             panel->setPosition({40, 20});
             panel->setClippingEnabled(true);
             scene->addChild(panel);
             addSprite(panel, small, 10, 10);
             addSprite(panel, small, 30, 30);
             addSprite(scene, small, 150, 10);
         },
         3, 3},
        {"sprites inside a round stencil between sprites outside it",
         [](engine::Scene* scene) {
             engine::Texture2D* small = solidTexture("small", 16, 16, Color4B::RED);
             addSprite(scene, small, 10, 10);
             engine::DrawNode* dot = engine::DrawNode::create();
             dot->drawDot({0, 0}, 30, engine::Color4F::WHITE);
             engine::ClippingNode* clipper = engine::ClippingNode::create(dot);
             clipper->setPosition(80, 50);
             scene->addChild(clipper);
             addSprite(clipper, small, 0, 0);
             addSprite(clipper, small, 10, 10);
             addSprite(scene, small, 150, 10);
         },
         4, -1},
        {"two thousand sprites inside one round stencil, more than one part of a frame",
         [](engine::Scene* scene) {
             engine::Texture2D* small = solidTexture("small", 4, 4, Color4B::RED);
             engine::DrawNode* dot = engine::DrawNode::create();
             dot->drawDot({0, 0}, 40, engine::Color4F::WHITE);
             engine::ClippingNode* clipper = engine::ClippingNode::create(dot);
             clipper->setPosition(80, 50);
             scene->addChild(clipper);
             for (int i = 0; i < 2000; ++i) {
                 addSprite(clipper, small, static_cast<float>(i % 40 - 20), static_cast<float>(i / 40 - 25));
             }
         },
         2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        c.build(scene);
        const int expected = GetParam() == RenderBackend::GL ? c.glCalls : c.softwareCalls;
        if (expected >= 0) {
            EXPECT_EQ(drawCalls(160, 100), expected);
        }
    }
}

// Indices are 16 bits: a run of more vertices than they can count goes on
// in a second draw, and the last quad still lands where it belongs. (GL on
// a software rasteriser takes a frame in parts, each within the indices'
// reach: there the run stays the one draw.)
TEST_P(DrawBatchingTest, a_run_longer_than_sixteen_bit_indices_reach_goes_on_in_another_draw) {
    engine::Texture2D* dark = solidTexture("dark", 2, 2, Color4B(0, 0, 80, 255));
    for (int i = 0; i < 17000; ++i) {
        addSprite(scene, dark, static_cast<float>(1 + i % 50), static_cast<float>(1 + (i / 50) % 50));
    }
    addSprite(scene, solidTexture("last", 2, 2, Color4B::RED), 90, 40);
    // Only the last sprite's picture differs, and it shares the page with the others.
    const int calls = drawCalls(100, 60);
    if (GetParam() == RenderBackend::SOFTWARE) {
        EXPECT_EQ(calls, 2);
    } else {
        EXPECT_GE(calls, 1);
        EXPECT_LE(calls, 2);
    }
    const Screenshot shot = takeScreenshot(0, 100, 60);
    EXPECT_EQ(shot.at(90, row(40, 60)), Color4B::RED);
    EXPECT_EQ(shot.at(20, row(20, 60)), Color4B(0, 0, 80, 255));
    EXPECT_EQ(shot.at(70, row(20, 60)), Color4B::BLACK);
}

// A frame of thousands of quads, more than a software rasteriser takes in
// one part: every quad is drawn where it belongs, and the run is one draw.
TEST_P(DrawBatchingTest, every_quad_of_a_frame_of_thousands_is_drawn_where_it_belongs) {
    constexpr int kColumns = 60;
    constexpr int kRows = 50;
    constexpr int kStep = 3;
    engine::Texture2D* spot = solidTexture("spot", 2, 2, Color4B::WHITE);
    for (int i = 0; i < kColumns * kRows; ++i) {
        addSprite(scene, spot, static_cast<float>(kStep * (i % kColumns) + 1),
                  static_cast<float>(kStep * (i / kColumns) + 1));
    }
    EXPECT_EQ(drawCalls(kColumns * kStep, kRows * kStep), 1);
    const Screenshot shot = takeScreenshot(0, kColumns * kStep, kRows * kStep);
    int wrong = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int x = kStep * (i % kColumns);
        const int y = row(static_cast<float>(kStep * (i / kColumns)), kRows * kStep);
        if ((shot.at(x, y) != Color4B::WHITE || shot.at(x + 2, y) != Color4B::BLACK) && ++wrong <= 5) {
            ADD_FAILURE() << "quad " << i << " at " << x << ", " << y << ": " << shot.at(x, y) << " beside "
                          << shot.at(x + 2, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(DrawBatchingTest);
