#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays an Animation on a Sprite: over the animation's frames × delay ×
// loops seconds, frame i of each loop shows from i × delay into the loop,
// and the last frame shows at the end. With the animation's restore flag
// the sprite gets back the frame it had at the start whenever the action
// stops. On a node that is not a Sprite it does nothing (with a log line).
// Holds one reference to the animation, which it shares with its clones.
class Animate : public ActionInterval {
public:
    // An autoreleased action, or nullptr (with a log line) when the animation is null.
    static Animate* create(Animation* animation);
    virtual bool initWithAnimation(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in the opposite order, same delay, loops and restore flag.
    Animate* reverse() const override;

    Animation* getAnimation() const { return _animation; }
    // The frame index last shown; -1 before the first update.
    int getCurrentFrameIndex() const { return _currentFrame; }

protected:
    Animate() = default;

private:
    using ActionInterval::initWithDuration;
    void releaseOriginalFrame();

    Animation* _animation = nullptr;
    Sprite* _sprite = nullptr;
    SpriteFrame* _originalFrame = nullptr;
    int _currentFrame = -1;
};

} // namespace engine
