/*
 * Each create and init path here ends in the three-argument initWithColor, which splits the colour
 * into the node's colour and opacity.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/CreateHelper.h"
#include "engine/runtime/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return autoreleasedOrNull(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return autoreleasedOrNull(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleasedOrNull(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named with its class, since a plain init() would dispatch back to LayerColor::init and never
    // end.
    if (!Layer::init()) {
        return false;
    }
    setColor(color.rgb());
    setOpacity(color.a);
    // Replaces the window size Layer::init has just set, so it must follow that call.
    setContentSize(Size(width, height));
    return true;
}

} // namespace engine
