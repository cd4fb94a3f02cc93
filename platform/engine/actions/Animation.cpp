/*
 * Stores the frames, delay and loop count of an animation, and guards the values given to it. The
 * frame list only grows through a null check, and the delay passes through one setter, at creation
 * as well as later.
 */
#include "engine/actions/Animation.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/textures/SpriteFrame.h"

#include <cmath>

namespace engine {

Animation* Animation::create(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops) {
    auto* animation = new Animation();
    return autoreleasedOrNull(animation, animation->initWithSpriteFrames(frames, delayPerUnit, loops));
}

bool Animation::initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops) {
    _frames = frames;
    setDelayPerUnit(delayPerUnit);
    _loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("actions", "Animation::addSpriteFrame given a null frame; ignored");
        return;
    }
    _frames.pushBack(frame);
}

void Animation::setDelayPerUnit(float delayPerUnit) {
    // Infinity would pass the > 0 test, so isfinite is needed too; NaN, zero and negatives also
    // give 0.
    _delayPerUnit = std::isfinite(delayPerUnit) && delayPerUnit > 0 ? delayPerUnit : 0.0f;
}

// Loops are not counted: 4 frames at 0.25 s give 1 s whatever _loops is.
float Animation::getDuration() const {
    return _delayPerUnit * static_cast<float>(_frames.size());
}

} // namespace engine
