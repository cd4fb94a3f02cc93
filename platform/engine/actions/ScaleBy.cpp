/*
 * Expresses a multiplication as a ScaleTo whose end scale is worked out at each start from the
 * node's scales at that time.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    return autoreleasedOrNull(action, action->initWithFactors(duration, factorX, factorY));
}

bool ScaleBy::initWithFactors(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    // The factors stand in as end scales here until the start replaces them.
    return ScaleTo::initWithDuration(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the base start to have run. A start scale of 2 with factor 1.5 ends at 3.
    setEndScale(getStartScaleX() * _factorX, getStartScaleY() * _factorY);
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A scale brought to 0 cannot be multiplied back, and the inverse would divide by zero.
    if (_factorX == 0 || _factorY == 0) {
        return nullptr;
    }
    return create(getDuration(), 1 / _factorX, 1 / _factorY);
}

} // namespace engine
