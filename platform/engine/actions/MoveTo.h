#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves its node to `position` over the duration, in a straight line from
// where it is at the start.
class MoveTo : public MoveBy {
public:
    // An autoreleased action, or nullptr.
    static MoveTo* create(float duration, const Vec2& position);
    virtual bool initWithPosition(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // None: a move to a point has no reverse.
    MoveBy* reverse() const override { return nullptr; }

    const Vec2& getEndPosition() const { return _endPosition; }

protected:
    MoveTo() = default;

private:
    Vec2 _endPosition;
};

} // namespace engine
