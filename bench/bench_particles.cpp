/*
 * Times the frame loop with one particle system at its size cap, run once per emitter mode. The
 * random source is seeded before the system is created, so runs draw from the same sequence, and
 * the scene is advanced untimed before measuring.
 */
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

// One frame of a full system of the largest size allowed, in each motion mode.
void BM_FrameOfFullParticleSystem(benchmark::State& state) {
    engine::useSeededRandom(1);
    engine::ParticleConfig config;
    config.maxParticles = engine::ParticleConfig::MAX_PARTICLES_CAP;
    config.life = 1;
    config.lifeVar = 0.5f;
    config.angleVar = 180;
    config.speed = 50;
    config.gravity = engine::Vec2(0, -30);
    config.radialAccel = 5;
    config.startRadius = 100;
    config.rotatePerSecond = 90;
    config.mode = static_cast<engine::ParticleConfig::EmitterMode>(state.range(0));
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    scene->addChild(engine::ParticleSystemQuad::createWithConfig(config));
    // 120 frames are 2 seconds of game time, longer than the longest life of 1 + 0.5 seconds, so
    // particles are already expiring and being replaced when timing starts.
    for (int i = 0; i < 120; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    engine::Director::destroyInstance();
}
BENCHMARK(BM_FrameOfFullParticleSystem)->Arg(0)->Arg(1)->ArgName("mode");

} // namespace
