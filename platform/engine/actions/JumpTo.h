#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Hops its node to `position`, as JumpBy does, from where it is at the start.
class JumpTo : public JumpBy {
public:
    // An autoreleased action, or nullptr.
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned int jumps);
    virtual bool initWithPosition(float duration, const Vec2& position, float height, unsigned int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    // None: a jump to a point has no reverse.
    JumpBy* reverse() const override { return nullptr; }

    const Vec2& getEndPosition() const { return _endPosition; }

protected:
    JumpTo() = default;

private:
    Vec2 _endPosition;
};

} // namespace engine
