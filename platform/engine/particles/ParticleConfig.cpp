/*
 * Turns a loosely typed settings map into a ParticleConfig whose numbers are finite and within
 * range. Lookups go through one small reader that holds the map and the source name used in log
 * lines. For a number it fetches a double, takes the fallback when the key is missing or the value
 * is not finite, then clamps and narrows it. The particle count has its own path because it ends
 * as an int. Negative durations and end sizes are then folded into single marker values that the
 * particle system can test for.
 */
#include "engine/particles/ParticleConfig.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

namespace {

// Beyond this, positions and speeds stop meaning anything on a screen.
constexpr float LIMIT = 1e6f;
constexpr float MAX_LIFE = 1e4f;

// Keeps references to the map and the source name, so it must not outlive either; here it lives
// only for one fromValueMap call.
class Keys {
public:
    Keys(const ValueMap& map, const std::string& source) : _map(map), _source(source) {}

    // A missing key falls back silently, while NaN or infinity also logs. NaN has to be caught
    // here, since it would slip through both range comparisons in the callers.
    double raw(const char* key, double fallback) const {
        auto found = _map.find(key);
        if (found == _map.end()) {
            return fallback;
        }
        const double value = found->second.asDouble();
        if (!std::isfinite(value)) {
            log("particle", "%s: \"%s\" is not a finite number; using %g", _source.c_str(), key, fallback);
            return fallback;
        }
        return value;
    }

    // The range is checked on the double, before narrowing, so 1e300 is clamped to the upper limit
    // instead of overflowing a float.
    float number(const char* key, float fallback, float low = -LIMIT, float high = LIMIT) const {
        const double value = raw(key, fallback);
        if (value < low || value > high) {
            const float clamped = value < low ? low : high;
            log("particle", "%s: \"%s\" = %g is outside %g..%g; using %g", _source.c_str(), key, value, low, high,
                clamped);
            return clamped;
        }
        return static_cast<float>(value);
    }

    // Joins the prefix and a channel name, so "startColor" reads "startColorRed" and its siblings,
    // each clamped to 0..1: a red of 1.5 becomes 1.
    Color4F color(const std::string& prefix, const Color4F& fallback) const {
        auto channel = [&](const char* name, float byDefault) {
            return number((prefix + name).c_str(), byDefault, 0, 1);
        };
        return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
                channel("Alpha", fallback.a)};
    }

    std::string text(const char* key) const {
        auto found = _map.find(key);
        return found == _map.end() ? std::string() : found->second.asString();
    }

    const std::string& source() const { return _source; }

private:
    const ValueMap& _map;
    const std::string& _source;
};

// Compares as a double before the cast, because converting an out-of-range double to int is
// undefined. A fraction within the range is dropped: 12.7 gives 12.
int readMaxParticles(const Keys& keys) {
    const double wanted = keys.raw("maxParticles", 0);
    if (wanted < 0 || wanted > ParticleConfig::MAX_PARTICLES_CAP) {
        const int clamped = wanted < 0 ? 0 : ParticleConfig::MAX_PARTICLES_CAP;
        log("particle", "%s: \"maxParticles\" = %g is outside 0..%d; using %d", keys.source().c_str(), wanted,
            ParticleConfig::MAX_PARTICLES_CAP, clamped);
        return clamped;
    }
    return static_cast<int>(wanted);
}

} // namespace

ParticleConfig ParticleConfig::fromValueMap(const ValueMap& map, const std::string& source) {
    const Keys keys(map, source);
    ParticleConfig config;
    config.maxParticles = readMaxParticles(keys);
    // Every negative duration means forever.
    config.duration = keys.number("duration", DURATION_FOREVER, -LIMIT, LIMIT);
    if (config.duration < 0) {
        config.duration = DURATION_FOREVER;
    }
    config.life = keys.number("particleLifespan", 0, 0, MAX_LIFE);
    config.lifeVar = keys.number("particleLifespanVariance", 0, 0, MAX_LIFE);
    config.angle = keys.number("angle", 0);
    config.angleVar = keys.number("angleVariance", 0);
    config.startSize = keys.number("startParticleSize", 0, 0, LIMIT);
    config.startSizeVar = keys.number("startParticleSizeVariance", 0, 0, LIMIT);
    config.endSize = keys.number("finishParticleSize", SIZE_SAME_AS_START, -LIMIT, LIMIT);
    // ParticleSystemQuad tests for the marker by equality, so every negative size must become
    // exactly that value. Left at -3 with no variance, it would be clamped to 0 and the particles
    // would shrink away.
    if (config.endSize < 0) {
        config.endSize = SIZE_SAME_AS_START;
    }
    config.endSizeVar = keys.number("finishParticleSizeVariance", 0, 0, LIMIT);
    config.startColor = keys.color("startColor", Color4F::WHITE);
    config.startColorVar = keys.color("startColorVariance", Color4F(0, 0, 0, 0));
    config.endColor = keys.color("finishColor", Color4F::WHITE);
    config.endColorVar = keys.color("finishColorVariance", Color4F(0, 0, 0, 0));
    config.startSpin = keys.number("rotationStart", 0);
    config.startSpinVar = keys.number("rotationStartVariance", 0);
    config.endSpin = keys.number("rotationEnd", 0);
    config.endSpinVar = keys.number("rotationEndVariance", 0);
    config.sourcePosition = Vec2(keys.number("sourcePositionx", 0), keys.number("sourcePositiony", 0));
    config.sourcePositionVar =
        Vec2(keys.number("sourcePositionVariancex", 0), keys.number("sourcePositionVariancey", 0));

    // Read as a float and compared exactly, so 0.5 matches neither mode and falls to gravity with
    // a log line.
    const float mode = keys.number("emitterType", 0);
    config.mode = mode == 1 ? EmitterMode::RADIUS : EmitterMode::GRAVITY;
    if (mode != 0 && mode != 1) {
        log("particle", "%s: \"emitterType\" = %g is neither 0 (gravity) nor 1 (radius); using gravity",
            source.c_str(), mode);
    }
    config.gravity = Vec2(keys.number("gravityx", 0), keys.number("gravityy", 0));
    config.speed = keys.number("speed", 0);
    config.speedVar = keys.number("speedVariance", 0);
    config.radialAccel = keys.number("radialAcceleration", 0);
    config.radialAccelVar = keys.number("radialAccelVariance", 0);
    config.tangentialAccel = keys.number("tangentialAcceleration", 0);
    config.tangentialAccelVar = keys.number("tangentialAccelVariance", 0);
    // A radius-mode particle starts at the maximum and ends at the minimum, so with 100 and 0 it
    // moves inwards.
    config.startRadius = keys.number("maxRadius", 0);
    config.startRadiusVar = keys.number("maxRadiusVariance", 0);
    config.endRadius = keys.number("minRadius", 0);
    config.endRadiusVar = keys.number("minRadiusVariance", 0);
    config.rotatePerSecond = keys.number("rotatePerSecond", 0);
    config.rotatePerSecondVar = keys.number("rotatePerSecondVariance", 0);

    config.textureFileName = keys.text("textureFileName");
    const BlendFunc byDefault;
    // Clamping to 0..0xFFFF first keeps the cast to int in range, and a float holds whole numbers
    // of that size exactly.
    config.blendFunc.src = static_cast<int>(keys.number("blendFuncSource", static_cast<float>(byDefault.src), 0, 0xFFFF));
    config.blendFunc.dst =
        static_cast<int>(keys.number("blendFuncDestination", static_cast<float>(byDefault.dst), 0, 0xFFFF));
    return config;
}

} // namespace engine
