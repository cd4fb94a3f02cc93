/*
 * Gives a panel an optional colour layer and background sprite, kept as children at the two lowest
 * z-orders. The colour setters store their value and then share one function that creates, updates
 * or removes the layer to match, so they can be called in any order. Resizing the panel resizes
 * the layer and recentres the picture.
 */
#include "engine/ui/Layout.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"

#include <limits>

namespace engine {

namespace {
// Below any z-order a screen uses, so the backgrounds draw first.
constexpr int kBackGroundColorZ = std::numeric_limits<int>::min();
constexpr int kBackGroundImageZ = kBackGroundColorZ + 1;
} // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    if (!layout->init()) {
        layout->release();
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    // The position then names the lower left corner, which ScrollView's bounds arithmetic relies
    // on for its inner container.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

// The qualified call skips an overriding addChild. Through ScrollView's version the background
// would land in the inner container and scroll away with the content.
void Layout::addOwnChild(Node* child, int localZOrder) {
    Widget::addChild(child, localZOrder, child->getTag());
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _colorType = type;
    updateBackGroundColorLayer();
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backGroundColor = color;
    updateBackGroundColorLayer();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _backGroundOpacity = opacity;
    updateBackGroundColorLayer();
}

void Layout::updateBackGroundColorLayer() {
    // NONE drops the layer but keeps the stored colour and opacity, so going back to SOLID
    // restores them.
    if (_colorType == BackGroundColorType::NONE) {
        if (_colorLayer) {
            removeChild(_colorLayer, true);
            _colorLayer = nullptr;
        }
        return;
    }
    const Color4B color(_backGroundColor.r, _backGroundColor.g, _backGroundColor.b, _backGroundOpacity);
    if (!_colorLayer) {
        _colorLayer = LayerColor::create(color, getContentSize().width, getContentSize().height);
        addOwnChild(_colorLayer, kBackGroundColorZ);
    } else {
        _colorLayer->setColor(_backGroundColor);
        _colorLayer->setOpacity(_backGroundOpacity);
        _colorLayer->setContentSize(getContentSize());
    }
}

void Layout::setBackGroundImage(const std::string& pictureName) {
    if (_backGroundImage) {
        removeChild(_backGroundImage, true);
        _backGroundImage = nullptr;
    }
    // The name is stored even if no sprite can be made, so a non-empty name does not prove that a
    // picture is shown.
    _backGroundImageName = pictureName;
    if (pictureName.empty()) {
        return;
    }
    _backGroundImage = Sprite::create(pictureName);
    if (_backGroundImage) {
        _backGroundImage->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addOwnChild(_backGroundImage, kBackGroundImageZ);
    }
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (_colorLayer) {
        _colorLayer->setContentSize(size);
    }
    if (_backGroundImage) {
        _backGroundImage->setPosition(size.width / 2, size.height / 2);
    }
}

} // namespace engine
