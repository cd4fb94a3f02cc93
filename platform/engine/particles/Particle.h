#pragma once

#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"

namespace engine {

// One live particle of a particle system. `position` is measured from
// `origin`, which depends on the system's position type (see
// ParticleSystemQuad::getParticlePosition for where it is drawn). Sizes are
// in points, rotation in degrees clockwise, `timeToLive` in seconds; the
// deltas are per second.
struct Particle {
    Vec2 position;
    Vec2 origin;
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;

    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0;
    float tangentialAccel = 0;

    // Radius mode: the particle turns around the emitter's source point.
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
};

} // namespace engine
