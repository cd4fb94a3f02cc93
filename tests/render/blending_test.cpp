/*
 * Checks how opacity, texture alpha and node colour combine, on each backend. Every test adds
 * nodes to the fixture's scene, takes one screenshot and compares pixels inside the shapes. The
 * comparison uses near, which allows a difference of 2 per channel for rounding and ignores alpha.
 */
#include "RenderFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"

namespace {

using engine::Color4B;

class BlendingTest : public RenderFixture {};

// White at an opacity over black gives that opacity's grey.
TEST_P(BlendingTest, opacity_blends_over_what_is_below) {
    // Opacities multiply only when the parent cascades: 128 * 128 / 255 is about 64, while without
    // cascading the child keeps its full 255.
    const struct {
        const char* name;
        uint8_t parentOpacity;
        bool cascade;
        uint8_t opacity;
        int expectedGrey;
    } cases[] = {
        {"half", 255, false, 128, 128},
        {"a quarter", 255, false, 64, 64},
        {"half of a cascading half", 128, true, 128, 64},
        {"a parent that does not cascade", 128, false, 255, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setOpacity(c.parentOpacity);
        scene->addChild(parent);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture("white", 20, 20, Color4B::WHITE));
        sprite->setPosition(20, 20);
        sprite->setOpacity(c.opacity);
        parent->addChild(sprite);
        engine::LayerColor* layer = engine::LayerColor::create(Color4B::WHITE, 20, 20);
        // The layer spans x 50..70 and y 10..30, so the probe at (60, 20) hits its middle.
        layer->setPosition(50, 10);
        layer->setOpacity(c.opacity);
        parent->addChild(layer);
        const Screenshot shot = takeScreenshot(1, 80, 40);
        const Color4B grey(c.expectedGrey, c.expectedGrey, c.expectedGrey, 255);
        EXPECT_TRUE(near(shot.at(20, row(20, 40)), grey)) << "sprite " << shot.at(20, row(20, 40));
        EXPECT_TRUE(near(shot.at(60, row(20, 40)), grey)) << "layer " << shot.at(60, row(20, 40));
        // Otherwise this case's shapes would still be drawn beneath the next one's.
        parent->removeFromParent();
    }
}

// A translucent texel blends by its own alpha times the node's colour.
TEST_P(BlendingTest, texture_alpha_and_node_colour_multiply) {
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(solidTexture("glass", 20, 20, Color4B(255, 255, 255, 128)));
    // Red keeps 255 * 128 / 255 = 128 over black; green and blue are multiplied by 0.
    sprite->setColor(engine::Color3B(255, 0, 0));
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    const Screenshot shot = takeScreenshot(1, 40, 40);
    EXPECT_TRUE(near(shot.at(20, row(20, 40)), Color4B(128, 0, 0, 255))) << shot.at(20, row(20, 40));
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(BlendingTest);
