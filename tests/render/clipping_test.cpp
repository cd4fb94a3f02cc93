#include "RenderFixture.h"

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ClipRegion.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"

#include <functional>

namespace {

using engine::Color4B;
using engine::Vec2;

class ClippingTest : public RenderFixture {};

// A green layer over the whole output, clipped by a square stencil drawn
// at (20, 20)-(60, 60) in a clipping node placed at (50, 20): it shows
// over x 70..110, y 40..80 (y up), or everywhere else when inverted.
TEST_P(ClippingTest, a_stencil_shows_its_children_only_inside_or_when_inverted_only_outside) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawSolidRect({20, 20}, {60, 60}, engine::Color4F::WHITE);
        engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
        clipper->setInverted(inverted);
        clipper->setPosition(50, 20);
        clipper->addChild(engine::LayerColor::create(Color4B::GREEN, 200, 120), 0);
        scene->addChild(clipper);
        const Screenshot shot = takeScreenshot(1, 160, 120);
        const Color4B inside = inverted ? Color4B::BLACK : Color4B::GREEN;
        const Color4B outside = inverted ? Color4B::GREEN : Color4B::BLACK;
        // The layer starts at the clipping node's origin (50, 20).
        const struct {
            float x, y;
            Color4B expected;
        } probes[] = {{72, 42, inside}, {108, 78, inside}, {90, 60, inside}, {67, 60, outside},
                      {113, 60, outside}, {90, 37, outside}, {90, 83, outside}, {150, 100, outside}};
        for (const auto& probe : probes) {
            EXPECT_EQ(shot.at(static_cast<int>(probe.x), row(probe.y, 120)), probe.expected)
                << "at " << probe.x << ", " << probe.y;
        }
        // Left of the layer nothing is drawn at all.
        EXPECT_EQ(shot.at(20, row(60, 120)), Color4B::BLACK);
        clipper->removeFromParent();
    }
}

TEST_P(ClippingTest, a_clipping_panel_hides_what_its_children_draw_outside_it) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize({40, 30});
    panel->setPosition(Vec2(10, 10));
    panel->setClippingEnabled(true);
    engine::LayerColor* wide = engine::LayerColor::create(Color4B::RED, 100, 100);
    wide->setPosition(-20, -20);
    panel->addChild(wide);
    scene->addChild(panel);
    const Screenshot shot = takeScreenshot(1, 100, 100);
    EXPECT_EQ(shot.at(12, row(12, 100)), Color4B::RED);
    EXPECT_EQ(shot.at(48, row(38, 100)), Color4B::RED);
    EXPECT_EQ(shot.at(52, row(20, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(20, row(42, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(5, row(5, 100)), Color4B::BLACK);
}

// A clipping node with that stencil, holding `content`.
engine::ClippingNode* stencilClip(engine::Node* stencil, engine::Node* content, bool inverted = false,
                                  float threshold = 1) {
    engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
    clipper->setInverted(inverted);
    clipper->setAlphaThreshold(threshold);
    clipper->addChild(content, 0);
    return clipper;
}

// A panel that clips, holding `content`.
engine::Layout* panelClip(Vec2 position, const engine::Size& size, engine::Node* content, float rotation = 0) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(size);
    panel->setPosition(position);
    panel->setRotation(rotation);
    panel->setClippingEnabled(true);
    panel->addChild(content);
    return panel;
}

engine::DrawNode* dot(Vec2 centre, float radius) {
    engine::DrawNode* node = engine::DrawNode::create();
    node->drawDot(centre, radius, engine::Color4F::WHITE);
    return node;
}

// Every pixel the renderer lets through is one whose centre the clips above
// the content say they show (for nested clips, where all of them do), and
// every other pixel stays dark.
TEST_P(ClippingTest, the_drawn_clip_is_what_the_clipping_nodes_answer_at_every_pixel) {
    const auto rect = [](engine::DrawNode* node, Vec2 from, Vec2 to, const engine::Color4F& colour) {
        node->drawSolidRect(from, to, colour);
    };
    // Half the content's side, well past the output's corners from its centre.
    constexpr float kReach = 300;
    const struct {
        const char* name;
        // The clips, the content inside the innermost; returns the outermost.
        std::function<engine::Node*(engine::Node* content)> clip;
    } cases[] = {
        {"five columns and a panel, inverted",
         [&](engine::Node* content) {
             engine::DrawNode* holes = engine::DrawNode::create();
             for (int column = 0; column < 5; ++column) {
                 rect(holes, {8.0f + 20 * column, 30}, {24.0f + 20 * column, 90}, engine::Color4F::WHITE);
             }
             rect(holes, {120, 20}, {150, 70}, engine::Color4F::WHITE);
             return stencilClip(holes, content, true);
         }},
        {"two overlapping shapes, a dot and a band",
         [](engine::Node* content) {
             engine::DrawNode* shapes = dot({40, 60}, 25);
             shapes->drawSegment({50, 20}, {140, 100}, 6, engine::Color4F::WHITE);
             return stencilClip(shapes, content);
         }},
        {"a turned picture with a see-through half, threshold 0.5",
         [](engine::Node* content) {
             std::vector<unsigned char> rgba;
             for (int y = 0; y < 8; ++y) {
                 for (int x = 0; x < 8; ++x) {
                     rgba.insert(rgba.end(), {255, 255, 255, static_cast<unsigned char>(x < 5 ? 255 : 0)});
                 }
             }
             auto* sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithPixels(
                 "mask.png", std::make_shared<engine::TexturePixels>(8, 8, std::move(rgba))));
             sprite->setScale(10);
             sprite->setRotation(30);
             sprite->setPosition(80, 60);
             return stencilClip(sprite, content, false, 0.5f);
         }},
        // The inner panel reaches past the outer one's right and top.
        {"a panel inside a panel",
         [](engine::Node* content) {
             return panelClip({10, 10}, {100, 70}, panelClip({50, 30}, {90, 70}, content));
         }},
        {"a turned panel inside a panel",
         [](engine::Node* content) {
             return panelClip({20, 10}, {120, 60}, panelClip({60, 10}, {70, 70}, content, 30));
         }},
        // The dot reaches past the panel's right, top and bottom.
        {"a round stencil inside a panel",
         [](engine::Node* content) {
             return panelClip({20, 20}, {90, 60}, stencilClip(dot({70, 30}, 40), content));
         }},
        {"a panel inside an inverted round stencil",
         [](engine::Node* content) {
             return stencilClip(dot({80, 60}, 30), panelClip({40, 20}, {100, 70}, content), true);
         }},
        {"a round stencil inside a round stencil",
         [](engine::Node* content) { return stencilClip(dot({60, 60}, 45), stencilClip(dot({110, 60}, 40), content)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The content covers the whole output, however the clips turn it; only the clips decide what shows.
        engine::LayerColor* content = engine::LayerColor::create(Color4B::GREEN, 2 * kReach, 2 * kReach);
        engine::Node* outermost = c.clip(content);
        // Off the pixel grid, so no edge runs through a pixel's centre.
        outermost->setPosition(outermost->getPosition() + Vec2(0.25f, 0.25f));
        scene->addChild(outermost);
        content->setPosition(content->getParent()->convertToNodeSpace(Vec2(80, 60)) - Vec2(kReach, kReach));
        std::vector<const engine::Node*> clips;
        for (const engine::Node* node = content->getParent(); node != scene; node = node->getParent()) {
            clips.push_back(node);
        }
        const Screenshot shot = takeScreenshot(1, 160, 120);
        int shown = 0, wrong = 0;
        // For each clip, the pixels it alone hides.
        std::vector<int> hiddenByItAlone(clips.size());
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                const Vec2 centre(static_cast<float>(x) + 0.5f, 120.0f - static_cast<float>(y) - 0.5f);
                const bool expected = content->isUnclippedAt(centre);
                shown += expected ? 1 : 0;
                if ((shot.at(x, y) == Color4B::GREEN) != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " should " << (expected ? "" : "not ") << "show";
                }
                size_t hiding = 0, hiders = 0;
                for (size_t i = 0; i < clips.size(); ++i) {
                    if (!clips[i]->showsDescendantsAt(centre)) {
                        hiding = i;
                        ++hiders;
                    }
                }
                hiddenByItAlone[hiding] += hiders == 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Neither everything nor nothing: the clips' shapes are what is tested.
        EXPECT_GT(shown, 500);
        EXPECT_LT(shown, 160 * 120 - 500);
        // And each clip counts: it hides pixels that every other clip shows.
        for (size_t i = 0; i < clips.size(); ++i) {
            EXPECT_GT(hiddenByItAlone[i], 100) << "clip " << i << " from the content";
        }
        outermost->removeFromParent();
    }
}

// More stencil clips in one frame than a stencil buffer has values: each
// clipping node shows its own colour over the whole output, through a dot
// in a cell of its own, and every pixel shows the colour of the one whose
// dot holds it, or none.
TEST_P(ClippingTest, each_of_many_stencil_clips_in_a_frame_clips_to_its_own_shape) {
    constexpr int kColumns = 20;
    constexpr int kRows = 15;
    constexpr float kCell = 8;
    const auto colourOf = [](int index) {
        return Color4B(static_cast<uint8_t>(index & 0xff), static_cast<uint8_t>(100 + (index >> 8) * 100), 50, 255);
    };
    std::vector<engine::ClippingNode*> clippers;
    for (int index = 0; index < kColumns * kRows; ++index) {
        engine::DrawNode* dot = engine::DrawNode::create();
        dot->drawDot({kCell / 2, kCell / 2}, 3.3f, engine::Color4F::WHITE);
        engine::ClippingNode* clipper = engine::ClippingNode::create(dot);
        clipper->setPosition(kCell * static_cast<float>(index % kColumns) + 0.25f,
                             kCell * static_cast<float>(index / kColumns) + 0.25f);
        engine::LayerColor* content = engine::LayerColor::create(colourOf(index), 200, 200);
        content->setPosition(-clipper->getPosition() - Vec2(10, 10));
        clipper->addChild(content, 0);
        scene->addChild(clipper);
        clippers.push_back(clipper);
    }
    const Screenshot shot = takeScreenshot(1, 160, 120);
    int wrong = 0;
    int shown = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            const Vec2 centre(static_cast<float>(x) + 0.5f, 120.0f - static_cast<float>(y) - 0.5f);
            const int index = static_cast<int>(centre.y / kCell) * kColumns + static_cast<int>(centre.x / kCell);
            const bool inDot = clippers[static_cast<size_t>(index)]->showsDescendantsAt(centre);
            shown += inDot ? 1 : 0;
            const Color4B expected = inDot ? colourOf(index) : Color4B::BLACK;
            if (shot.at(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << shot.at(x, y) << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shown, kColumns * kRows * 20);
}

// The stencil keeps nothing of one frame for the next: a renderer that drew
// a round clip on the left, then on the right, draws the second frame as a
// new renderer does.
TEST_P(ClippingTest, a_stencil_clip_leaves_nothing_behind_for_the_next_frame) {
    engine::DrawNode* dot = engine::DrawNode::create();
    dot->drawDot({0, 0}, 20, engine::Color4F::WHITE);
    engine::ClippingNode* clipper = engine::ClippingNode::create(dot);
    clipper->setPosition(30, 40);
    engine::LayerColor* content = engine::LayerColor::create(Color4B::GREEN, 200, 200);
    content->setPosition(-100, -100);
    clipper->addChild(content, 0);
    scene->addChild(clipper);
    std::unique_ptr<engine::Renderer> renderer = makeRenderer(160, 80);
    renderer->drawScene(scene);
    clipper->setPosition(120, 40);
    renderer->drawScene(scene);
    std::unique_ptr<engine::Renderer> fresh = makeRenderer(160, 80);
    fresh->drawScene(scene);
    const std::vector<unsigned char> pixels = renderer->readPixels();
    EXPECT_EQ(pixels, fresh->readPixels());
    const auto greenAt = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * 160 + x) * 4 + 1] == 255; };
    EXPECT_TRUE(greenAt(120, row(40, 80)));
    EXPECT_FALSE(greenAt(30, row(40, 80)));
}

long long area(const engine::ClipRegion& region) {
    long long total = 0;
    for (const SDL_Rect& r : region.getRects()) {
        total += static_cast<long long>(r.w) * r.h;
    }
    return total;
}

// Inside plus outside is the whole, and the parts of "outside" never overlap.
TEST(ClipRegionTest, a_hole_leaves_disjoint_rectangles_covering_the_rest) {
    const engine::ClipRegion whole = engine::ClipRegion::whole(100, 80);
    const SDL_Rect holes[] = {{20, 10, 30, 40}, {-10, -10, 30, 200}, {90, 70, 50, 50}, {200, 0, 10, 10},
                              {0, 0, 100, 80}};
    for (const SDL_Rect& hole : holes) {
        const engine::ClipRegion inside = whole.intersected(hole);
        const engine::ClipRegion outside = whole.without(hole);
        EXPECT_EQ(area(inside) + area(outside), 100 * 80);
        const auto& rects = outside.getRects();
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FALSE(SDL_HasIntersection(&rects[i], &hole));
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(SDL_HasIntersection(&rects[i], &rects[j]));
            }
        }
    }
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(ClippingTest);
