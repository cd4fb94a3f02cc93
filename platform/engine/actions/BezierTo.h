#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

// Moves its node along a cubic Bézier curve from where it is at the start
// through control points and to an end point given in the parent's
// coordinates.
class BezierTo : public BezierBy {
public:
    // An autoreleased action, or nullptr.
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    // None: the curve depends on where the node starts.
    BezierBy* reverse() const override { return nullptr; }

protected:
    BezierTo() = default;
};

} // namespace engine
