/*
 * Turns a curve given in the parent's coordinates into offsets when it starts, then leaves the
 * movement to BezierBy.
 */
#include "engine/actions/BezierTo.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    return autoreleasedOrNull(action, action->initWithDuration(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    const BezierConfig& config = getConfig();
    // The given config stays untouched, so each start measures afresh from the node's current
    // position: from (10,0), an end of (110,0) becomes (100,0).
    setRelativeConfig({config.controlPoint1 - start, config.controlPoint2 - start, config.endPosition - start});
}

BezierTo* BezierTo::clone() const {
    return create(getDuration(), getConfig());
}

} // namespace engine
