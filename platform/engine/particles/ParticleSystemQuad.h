#pragma once

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// A particle emitter drawn as one textured square per particle. It emits
// maxParticles / life particles a second while active, never keeping more
// than maxParticles alive, and stops emitting once its duration has passed
// (never, for DURATION_FOREVER). Stepped by its node-bound update, so it
// stands still while paused or outside the running scene. Random
// variations come from engine::nextRandom(), so a seeded thread gives the
// same particles every run.
//
// The backend draws each particle of getParticles() at
// getParticlePosition(), its size across, in its colour, turned by
// its rotation, with the system's texture (a placeholder when there is
// none) and blend function.
class ParticleSystemQuad : public Node {
public:
    // Where the particles live once emitted. FREE: in the world, staying
    // where they were emitted when the system (or anything above it) moves.
    // RELATIVE: in the system's parent, following the parent but not the
    // system's own moves. GROUPED: in the system, moving with it.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // An autoreleased, active system from a particle plist found through the
    // search paths; nullptr with a log line when the file is missing or not
    // a plist. The texture is the plist's "textureFileName" from the texture
    // cache, loaded into it from the file of that name when not cached yet;
    // embedded image data is not read.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // The same from settings already read.
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config);
    virtual bool initWithFile(const std::string& plistFile);
    virtual bool initWithConfig(const ParticleConfig& config);
    ~ParticleSystemQuad() override;

    // Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    // Stops emitting; the live particles go on until they die.
    void stopSystem();
    bool isActive() const { return _active; }
    // Whether it has stopped emitting and its last particle has died.
    bool isFinished() const { return !_active && _particles.empty(); }

    // When set, the system removes itself from its parent (with clean-up)
    // in the step in which it finishes.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // Applies to particles emitted from then on. FREE by default.
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    // Seconds of emission, or ParticleConfig::DURATION_FOREVER.
    void setDuration(float duration);
    float getDuration() const { return _config.duration; }
    // Particles per second: maxParticles / life (0 for a zero life).
    float getEmissionRate() const { return _emissionRate; }
    const ParticleConfig& getConfig() const { return _config; }

    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    // Where the particle is drawn, in this system's space.
    Vec2 getParticlePosition(const Particle& particle) const;

    // Null when no texture of that name was cached or could be loaded.
    Texture2D* getTexture() const { return _texture; }
    const std::string& getTextureFileName() const { return _config.textureFileName; }
    const BlendFunc& getBlendFunc() const { return _config.blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) { _config.blendFunc = blendFunc; }

    void update(float dt) override;

protected:
    ParticleSystemQuad() = default;

private:
    void emit(float dt);
    void addParticle();
    void moveParticle(Particle& particle, float dt) const;

    ParticleConfig _config;
    float _emissionRate = 0;
    PositionType _positionType = PositionType::FREE;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0;
    // Particles due but not yet emitted, with the fraction carried over.
    double _emitOwed = 0;
    std::vector<Particle> _particles;
    Texture2D* _texture = nullptr;
};

} // namespace engine
