/*
 * Turns interval progress into a frame index and puts that frame on the sprite. The base class
 * counts time over all loops together, and update works out the position inside the current loop.
 * Starting remembers the sprite and, if the animation asks for it, retains the frame then showing,
 * which stop puts back and releases. The sprite itself is not retained.
 */
#include "engine/actions/Animate.h"

#include "engine/actions/Animation.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"

#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    return autoreleasedOrNull(action, action->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("actions", "Animate needs an animation to play; none made");
        return false;
    }
    animation->retain();
    safeRelease(_animation);
    _animation = animation;
    return ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate::~Animate() {
    releaseOriginalFrame();
    safeRelease(_animation);
}

void Animate::releaseOriginalFrame() {
    safeRelease(_originalFrame);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _currentFrame = -1;
    _sprite = dynamic_cast<Sprite*>(target);
    if (!_sprite) {
        log("actions", "Animate runs on a Sprite only; this node does not change");
        return;
    }
    releaseOriginalFrame();
    if (_animation->getRestoreOriginalFrame() && _sprite->getSpriteFrame()) {
        _originalFrame = _sprite->getSpriteFrame();
        _originalFrame->retain();
    }
}

void Animate::update(float t) {
    const Vector<SpriteFrame*>& frames = _animation->getFrames();
    if (!_sprite || !getTarget() || frames.empty() || _animation->getLoops() == 0) {
        return;
    }
    const int count = static_cast<int>(frames.size());
    // At t = 1 the modulo below would wrap round to frame 0, so the end takes the last frame
    // directly.
    int index = count - 1;
    if (t < 1) {
        // Progress is elapsed / duration in float: a frame boundary reached
        // exactly can land a hair below its whole number of frames.
        const float shown = t * static_cast<float>(_animation->getLoops()) * static_cast<float>(count) + 1e-4f;
        // With 4 frames, 2 loops and t = 0.625, shown is just over 5, so frame 1 of the second
        // loop appears.
        index = static_cast<int>(shown) % count;
    }
    // The sprite is touched only when the index changes; the -1 set at the start forces the first
    // change.
    if (index != _currentFrame) {
        _currentFrame = index;
        _sprite->setSpriteFrame(frames.at(static_cast<size_t>(index)));
    }
}

void Animate::stop() {
    // Restoring comes before the base stop, which clears the target this check relies on; a second
    // stop therefore restores nothing.
    if (_sprite && _originalFrame && getTarget()) {
        _sprite->setSpriteFrame(_originalFrame);
    }
    releaseOriginalFrame();
    _sprite = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(_animation);
}

Animate* Animate::reverse() const {
    const Vector<SpriteFrame*>& frames = _animation->getFrames();
    Vector<SpriteFrame*> reversed;
    for (auto it = frames.end(); it != frames.begin();) {
        reversed.pushBack(*--it);
    }
    Animation* animation = Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(animation);
}

} // namespace engine
