/*
 * Emits, ages and moves particles from one ParticleConfig. Each step first ages and moves the live
 * particles, drops the dead ones, then emits new ones and last of all may remove the system from
 * its parent. A particle gets its random start values and its per-second changes once, at birth,
 * so later steps only add those changes multiplied by the time step. Emission is driven by a
 * running count of particles owed, which lets rates that do not divide evenly into steps come out
 * right over time.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

// Uniform in [-1, 1].
float randomMinus1To1() {
    // A draw of 0 gives -1 and 4294967295 gives 1. The arithmetic is in double because a float
    // cannot hold every 32-bit integer exactly.
    return static_cast<float>(static_cast<double>(nextRandom()) / 4294967295.0 * 2.0 - 1.0);
}

float varied(float value, float variance) {
    return value + variance * randomMinus1To1();
}

// Each channel takes its own random number. The braced list is evaluated left to right, so a
// seeded run draws red, green, blue, alpha in that order.
Color4F variedColor(const Color4F& color, const Color4F& variance) {
    auto channel = [](float value, float spread) { return std::clamp(varied(value, spread), 0.0f, 1.0f); };
    return {channel(color.r, variance.r), channel(color.g, variance.g), channel(color.b, variance.b),
            channel(color.a, variance.a)};
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    return autoreleasedOrNull(system, system->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystemQuad();
    return autoreleasedOrNull(system, system->initWithConfig(config));
}

// An empty map counts as failure, so a readable plist with no entries makes no system either.
bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    const ValueMap map = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (map.empty()) {
        log("particle", "%s: no particle settings; no system made", plistFile.c_str());
        return false;
    }
    return initWithConfig(ParticleConfig::fromValueMap(map, plistFile));
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) {
        return false;
    }
    _config = config;
    // With 100 particles and a life of 2 seconds the rate is 50 a second. A zero life gives rate
    // 0, which avoids the division and means nothing is emitted.
    _emissionRate = config.life > 0 ? static_cast<float>(config.maxParticles) / config.life : 0.0f;
    _particles.reserve(static_cast<size_t>(config.maxParticles));
    if (!config.textureFileName.empty()) {
        // The cached picture, or the resource pack's file of that name.
        _texture = Director::getInstance()->getTextureCache()->addImage(config.textureFileName);
        // The system holds its own reference, which the destructor releases. A texture that fails
        // to load does not fail the initialisation.
        if (_texture) {
            _texture->retain();
        }
    }
    scheduleUpdate();
    return true;
}

ParticleSystemQuad::~ParticleSystemQuad() {
    safeRelease(_texture);
}

// The elapsed time must go back to 0 too, or a system whose duration had passed would stop again
// in its next step.
void ParticleSystemQuad::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitOwed = 0;
    _particles.clear();
}

void ParticleSystemQuad::stopSystem() {
    _active = false;
    _emitOwed = 0;
}

// The elapsed time is kept, so a duration shorter than what has already passed stops the system at
// the end of its next emitting step.
void ParticleSystemQuad::setDuration(float duration) {
    _config.duration = duration < 0 ? ParticleConfig::DURATION_FOREVER : duration;
}

// Undoes the system's own movement for particles that should not follow it. For RELATIVE, a
// particle born with origin (100, 0) and position (5, 0) gives (-25, 0) once the system stands at
// (130, 0), which is still 105 in the parent. GROUPED needs no origin.
Vec2 ParticleSystemQuad::getParticlePosition(const Particle& particle) const {
    switch (_positionType) {
    case PositionType::FREE:
        return convertToNodeSpace(particle.origin + particle.position);
    case PositionType::RELATIVE:
        return particle.origin + particle.position - getPosition();
    case PositionType::GROUPED:
        break;
    }
    return particle.position;
}

// New particles are emitted after the moving pass, so they keep their birth position until the
// next step.
void ParticleSystemQuad::update(float dt) {
    for (Particle& particle : _particles) {
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            moveParticle(particle, dt);
        }
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& particle) { return particle.timeToLive <= 0; }),
                     _particles.end());
    if (_active) {
        emit(dt);
    }
    if (_autoRemoveOnFinish && isFinished() && getParent()) {
        // Last: removal may release the system.
        removeFromParentAndCleanup(true);
    }
}

// At 50 a second a step of 0.05 owes 2.5: two particles are added and 0.5 is carried to the next
// step.
void ParticleSystemQuad::emit(float dt) {
    const auto capacity = static_cast<size_t>(_config.maxParticles);
    _emitOwed += static_cast<double>(dt) * _emissionRate;
    while (_emitOwed >= 1 && _particles.size() < capacity) {
        addParticle();
        _emitOwed -= 1;
    }
    // A full system does not save up a burst for when room comes.
    if (_particles.size() >= capacity) {
        _emitOwed = std::min(_emitOwed, 1.0);
    }
    // Checked after emitting, so the step that crosses the duration still emits its full share,
    // and a duration of 0 lasts for one step.
    _elapsed += dt;
    if (_config.duration >= 0 && _elapsed >= _config.duration) {
        stopSystem();
    }
}

// Picks the random start and end values and stores their difference divided by the life: a size
// going from 10 to 30 over 2 seconds changes by 10 a second.
void ParticleSystemQuad::addParticle() {
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, varied(c.life, c.lifeVar));
    // Changes over a life of nothing are never used; this keeps them finite.
    const float span = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.position = c.sourcePosition +
                 Vec2(c.sourcePositionVar.x * randomMinus1To1(), c.sourcePositionVar.y * randomMinus1To1());
    switch (_positionType) {
    case PositionType::FREE:
        p.origin = convertToWorldSpace(Vec2::ZERO);
        break;
    case PositionType::RELATIVE:
        p.origin = getPosition();
        break;
    case PositionType::GROUPED:
        break;
    }

    p.color = variedColor(c.startColor, c.startColorVar);
    const Color4F endColor = variedColor(c.endColor, c.endColorVar);
    p.deltaColor = {(endColor.r - p.color.r) / span, (endColor.g - p.color.g) / span,
                    (endColor.b - p.color.b) / span, (endColor.a - p.color.a) / span};
    p.size = std::max(0.0f, varied(c.startSize, c.startSizeVar));
    // The marker takes this particle's already varied start size, so its size change is exactly 0
    // and the end variance is not used.
    const float endSize =
        c.endSize == ParticleConfig::SIZE_SAME_AS_START ? p.size : std::max(0.0f, varied(c.endSize, c.endSizeVar));
    p.deltaSize = (endSize - p.size) / span;
    p.rotation = varied(c.startSpin, c.startSpinVar);
    p.deltaRotation = (varied(c.endSpin, c.endSpinVar) - p.rotation) / span;

    // From here the angle is in radians, and Particle::angle stores it so, while degreesPerSecond
    // stays in degrees until moveParticle converts it.
    const float angle = varied(c.angle, c.angleVar) * DEGREES_TO_RADIANS;
    if (c.mode == ParticleConfig::EmitterMode::GRAVITY) {
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * varied(c.speed, c.speedVar);
        p.radialAccel = varied(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = varied(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        p.radius = varied(c.startRadius, c.startRadiusVar);
        p.deltaRadius = (varied(c.endRadius, c.endRadiusVar) - p.radius) / span;
        p.angle = angle;
        p.degreesPerSecond = varied(c.rotatePerSecond, c.rotatePerSecondVar);
        // Replaces the position chosen above, so the source position variance has no effect in
        // radius mode.
        p.position = c.sourcePosition + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    _particles.push_back(p);
}

// Gravity mode updates the velocity first and then moves by the new velocity, so the order of
// those two lines affects the path.
void ParticleSystemQuad::moveParticle(Particle& p, float dt) const {
    if (_config.mode == ParticleConfig::EmitterMode::GRAVITY) {
        // Radial pushes away from the source point, tangential turns anticlockwise around it.
        const Vec2 radial = (p.position - _config.sourcePosition).getNormalized();
        // A quarter turn anticlockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity) * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * DEGREES_TO_RADIANS * dt;
        p.radius += p.deltaRadius * dt;
        // Computed afresh from angle and radius instead of adding small moves, so rounding does
        // not push the particle off its circle.
        p.position = _config.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace engine
