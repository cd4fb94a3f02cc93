#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

class SpriteFrame;

// The frames of a frame-by-frame animation and how to play them: each frame
// shows for `delayPerUnit` seconds, the whole list plays `loops` times, and
// a sprite optionally gets its original frame back at the end. Holds one
// reference to each frame. Plain settings: any number of Animate actions
// may share one animation.
class Animation : public Ref {
public:
    // An autoreleased animation, or nullptr. Negative or non-finite delays
    // count as 0.
    static Animation* create(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops = 1);
    virtual bool initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops);

    // Appends a frame; null is ignored with a log line.
    void addSpriteFrame(SpriteFrame* frame);
    const Vector<SpriteFrame*>& getFrames() const { return _frames; }

    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delayPerUnit);
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    // Off by default.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    // Seconds for one pass over the frames.
    float getDuration() const;

protected:
    Animation() = default;

private:
    Vector<SpriteFrame*> _frames;
    float _delayPerUnit = 0;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
