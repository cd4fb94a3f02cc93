/*
 * Draws each particle as a textured square turned about its own centre, tinted by its colour
 * together with the system's displayed colour and opacity. The blend mode is set once for the
 * whole system and put back at the end.
 */
#include "engine/render/NodePainter.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextureUploads.h"
#include "engine/render/Tint.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180;
} // namespace

void NodePainter::paintParticles(const ParticleSystemQuad& particles, const AffineTransform& toWorld) {
    const TextureRegion* texture = _textures.find(particles.getTexture());
    // Adding blend functions (destination factor one) glow; the rest mix by alpha.
    _canvas.setBlendMode(particles.getBlendFunc().dst == BlendFunc::ONE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const Color3B& nodeColor = particles.getDisplayedColor();
    const uint8_t opacity = particles.getDisplayedOpacity();
    for (const Particle& particle : particles.getParticles()) {
        const Vec2 centre = particles.getParticlePosition(particle);
        const float half = particle.size / 2;
        // Rotation is clockwise, y up.
        const float c = std::cos(particle.rotation * kDegrees), s = std::sin(particle.rotation * kDegrees);
        // The square's half axes after turning. At 90 degrees c is 0 and s is 1, so right points
        // down and up points right, a clockwise quarter turn.
        const Vec2 right = Vec2(c, -s) * half;
        const Vec2 up = Vec2(s, c) * half;
        const Vec2 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
        _canvas.drawQuad(texture, toWorld, corners, Canvas::WHOLE_TEXTURE, tint(particle.color, nodeColor, opacity));
    }
    // The mode stays on the canvas, and sprites and labels do not set their own, so without this
    // they would be drawn with the mode of the particles before them.
    _canvas.setBlendMode(SDL_BLENDMODE_BLEND);
}

} // namespace engine
