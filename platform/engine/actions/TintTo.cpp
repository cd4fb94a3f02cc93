/*
 * Blends a node's colour from the one captured by startWithTarget to a fixed end colour. The end
 * is stored at creation, so a clone shares it but takes its own start colour when it is started.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/ColorChannel.h"
#include "engine/base/CreateHelper.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    return autoreleasedOrNull(action, action->initWithDuration(duration, color));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _endColor = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startColor = target->getColor();
}

void TintTo::update(float t) {
    if (Node* target = getTarget()) {
        // Each amount is a signed difference, so channels can fall as well as rise: from 200 to 50
        // it is -150, and t = 0.5 lands on 125.
        target->setColor({colorChannelAt(_startColor.r, _endColor.r - _startColor.r, t),
                          colorChannelAt(_startColor.g, _endColor.g - _startColor.g, t),
                          colorChannelAt(_startColor.b, _endColor.b - _startColor.b, t)});
    }
}

TintTo* TintTo::clone() const {
    return create(getDuration(), _endColor);
}

} // namespace engine
