#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Hides and shows its node `times` times over the duration: each blink is
// shown for its first half and hidden for its second. Whenever it stops
// (at the end or removed mid-way) the node gets back the visibility it had
// at the start.
class Blink : public ActionInterval {
public:
    // An autoreleased action, or nullptr. Zero blinks leave the node as it is.
    static Blink* create(float duration, unsigned int times);
    virtual bool initWithDuration(float duration, unsigned int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    // The same blinks: a blink reversed is a blink.
    Blink* reverse() const override;

    unsigned int getTimes() const { return _times; }

protected:
    Blink() = default;

private:
    using ActionInterval::initWithDuration;

    unsigned int _times = 0;
    bool _originalVisible = true;
};

} // namespace engine
