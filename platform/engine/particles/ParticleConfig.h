#pragma once

#include "engine/base/Value.h"
#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "engine/particles/BlendFunc.h"

#include <string>

namespace engine {

// The settings of a particle system, as a particle ".plist" gives them
// (the keys are listed in platform/engine/formats.md). Each "...Var" is the
// largest random change either way. Angles are in degrees, anticlockwise
// from the x axis; times in seconds; sizes in points; colours from 0 to 1.
struct ParticleConfig {
    enum class EmitterMode { GRAVITY = 0, RADIUS = 1 };

    // The most particles any system keeps alive.
    static constexpr int MAX_PARTICLES_CAP = 10000;
    static constexpr float DURATION_FOREVER = -1;
    // An end size of this value keeps the start size.
    static constexpr float SIZE_SAME_AS_START = -1;

    int maxParticles = 0;
    float duration = DURATION_FOREVER;
    float life = 0;
    float lifeVar = 0;
    float angle = 0;
    float angleVar = 0;
    float startSize = 0;
    float startSizeVar = 0;
    float endSize = SIZE_SAME_AS_START;
    float endSizeVar = 0;
    Color4F startColor = Color4F::WHITE;
    Color4F startColorVar{0, 0, 0, 0};
    Color4F endColor = Color4F::WHITE;
    Color4F endColorVar{0, 0, 0, 0};
    float startSpin = 0;
    float startSpinVar = 0;
    float endSpin = 0;
    float endSpinVar = 0;
    Vec2 sourcePosition;
    Vec2 sourcePositionVar;
    EmitterMode mode = EmitterMode::GRAVITY;

    Vec2 gravity;
    float speed = 0;
    float speedVar = 0;
    float radialAccel = 0;
    float radialAccelVar = 0;
    float tangentialAccel = 0;
    float tangentialAccelVar = 0;

    float startRadius = 0;
    float startRadiusVar = 0;
    float endRadius = 0;
    float endRadiusVar = 0;
    float rotatePerSecond = 0;
    float rotatePerSecondVar = 0;

    std::string textureFileName;
    BlendFunc blendFunc;

    // Reads the settings from a particle plist's map. Missing keys keep the
    // defaults above. A value that is not finite takes the default and a
    // value out of its range is clamped, each with a log line naming
    // `source`, so any map gives a system that can run.
    static ParticleConfig fromValueMap(const ValueMap& map, const std::string& source);
};

} // namespace engine
