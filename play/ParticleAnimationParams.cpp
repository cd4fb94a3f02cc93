/*
 * Makes flight settings as an autoreleased object, so a flight must retain them.
 */
#include "play/ParticleAnimationParams.h"

namespace slots_kelvo {

ParticleAnimationParams* ParticleAnimationParams::create() {
    auto* params = new ParticleAnimationParams();
    params->autorelease();
    return params;
}

} // namespace slots_kelvo
