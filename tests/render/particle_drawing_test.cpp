#include "RenderFixture.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/LayerColor.h"
#include "engine/textures/TextureCache.h"

namespace {

using engine::Color4B;

constexpr int kWidth = 80;
constexpr int kHeight = 60;
constexpr float kParticleX = 40;
constexpr float kParticleY = 30;
constexpr float kParticleSize = 24;

class ParticleDrawingTest : public RenderFixture {
protected:
    // A system at (kParticleX, kParticleY) that holds one still particle of
    // that colour and size there, drawn with `texture` (from the texture cache; none for the
    // untextured square) and the blend function.
    static engine::ParticleSystemQuad* oneParticle(const Color4B& color, const std::string& texture,
                                                   const engine::BlendFunc& blend) {
        engine::ParticleConfig config;
        config.maxParticles = 1;
        config.life = 1;
        config.startSize = kParticleSize;
        config.startColor = engine::Color4F(color);
        config.endColor = config.startColor;
        config.textureFileName = texture;
        config.blendFunc = blend;
        engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithConfig(config);
        // Placed first: a particle is emitted where its system then is.
        system->setPosition(kParticleX, kParticleY);
        // One second at one particle a second emits it; it lives on through the shot's frame.
        system->update(1);
        return system;
    }
};

// Under the particle an adding blend gives the background plus the
// particle's colour times its alpha, clamped at full; the usual blend mixes
// the two by that alpha. Both for a flat picture and for the untextured
// square a system without a picture draws. The system's opacity fades its
// particles as their own alpha does.
TEST_P(ParticleDrawingTest, an_adding_blend_adds_the_particle_and_the_usual_one_mixes_it) {
    const engine::BlendFunc adding{engine::BlendFunc::SOURCE_ALPHA, engine::BlendFunc::ONE};
    const engine::BlendFunc mixing{engine::BlendFunc::SOURCE_ALPHA, engine::BlendFunc::ONE_MINUS_SOURCE_ALPHA};
    const struct {
        const char* name;
        Color4B background;
        Color4B particle;
        engine::BlendFunc blend;
        uint8_t systemOpacity;
        Color4B expected;
    } cases[] = {
        {"adding at half alpha", {40, 100, 160, 255}, {200, 100, 60, 128}, adding, 255, {140, 150, 190, 255}},
        {"adding at half the system's opacity", {40, 100, 160, 255}, {200, 100, 60, 255}, adding, 128,
         {140, 150, 190, 255}},
        {"adding past full clamps", {200, 100, 40, 255}, {100, 100, 100, 255}, adding, 255, {255, 200, 140, 255}},
        {"adding onto black is the colour", {0, 0, 0, 255}, {90, 180, 30, 255}, adding, 255, {90, 180, 30, 255}},
        {"mixing at half alpha", {40, 100, 160, 255}, {200, 100, 60, 128}, mixing, 255, {120, 100, 110, 255}},
        {"mixing at half the system's opacity", {40, 100, 160, 255}, {200, 100, 60, 255}, mixing, 128,
         {120, 100, 110, 255}},
        {"mixing at full alpha covers", {200, 100, 40, 255}, {100, 100, 100, 255}, mixing, 255,
         {100, 100, 100, 255}},
    };
    engine::Director::getInstance()->getTextureCache()->addTexture(
        "spark.png", solidTexture("spark.png", 8, 8, Color4B::WHITE));
    for (const auto& c : cases) {
        for (const std::string texture : {"spark.png", ""}) {
            SCOPED_TRACE(std::string(c.name) + (texture.empty() ? ", untextured" : ", textured"));
            engine::LayerColor* background = engine::LayerColor::create(c.background, kWidth, kHeight);
            scene->addChild(background);
            engine::ParticleSystemQuad* system = oneParticle(c.particle, texture, c.blend);
            ASSERT_EQ(system->getParticleCount(), 1u);
            system->setOpacity(c.systemOpacity);
            scene->addChild(system);
            const Screenshot shot = takeScreenshot(1, kWidth, kHeight);
            const struct {
                float x, y;
                Color4B expected;
            } probes[] = {
                {kParticleX, kParticleY, c.expected},
                {kParticleX - kParticleSize / 4, kParticleY + kParticleSize / 4, c.expected},
                {kParticleX + kParticleSize / 4, kParticleY - kParticleSize / 4, c.expected},
                // Well outside the particle the background is untouched.
                {kParticleX + kParticleSize, kParticleY, c.background},
                {kParticleX, kParticleY - kParticleSize, c.background},
            };
            for (const auto& probe : probes) {
                const Color4B actual = shot.at(static_cast<int>(probe.x), row(probe.y, kHeight));
                EXPECT_TRUE(near(actual, probe.expected))
                    << "at " << probe.x << ", " << probe.y << ": " << actual << ", not " << probe.expected;
                // Over an opaque background both blends stay opaque (the software
                // renderer's untextured mix rounds its alpha a little low).
                EXPECT_GE(actual.a, 253) << "at " << probe.x << ", " << probe.y;
            }
            system->removeFromParent();
            background->removeFromParent();
        }
    }
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(ParticleDrawingTest);
