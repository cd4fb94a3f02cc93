#pragma once

#include "engine/math/Color3B.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class LayerColor;
class Sprite;

// A panel widget: a container with an optional solid background colour and
// background picture, and a clipping flag. With touch enabled it swallows
// the touches inside it. Its background colour and picture are kept as
// children under everything else (a colour layer of the panel's size, then
// a sprite centred on the panel), so a drawing pass finds them in the tree.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    // Returns an autoreleased panel of size zero, anchor (0, 0), touch off.
    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }
    // The colour layer while the type is SOLID, else null; a child of the panel.
    LayerColor* getBackGroundColorLayer() const { return _colorLayer; }

    // Shows the picture centred on the panel; an empty name removes it, and
    // a picture that makes no sprite (see PlaceholderArt.h) leaves none.
    void setBackGroundImage(const std::string& pictureName);
    const std::string& getBackGroundImageName() const { return _backGroundImageName; }
    // Null when there is none.
    Sprite* getBackGroundImage() const { return _backGroundImage; }

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    bool isClippingTouches() const override { return _clippingEnabled; }
    // Inside the panel only, while it clips its touches.
    bool showsDescendantsAt(const Vec2& worldPoint) const override {
        return !isClippingTouches() || hitTest(worldPoint);
    }

    void setContentSize(const Size& size) override;

    bool init() override;

protected:
    Layout() = default;
    // Adds a part of the panel itself, even where a subclass sends added children elsewhere.
    void addOwnChild(Node* child, int localZOrder);

private:
    void updateBackGroundColorLayer();

    Color3B _backGroundColor = Color3B::WHITE;
    uint8_t _backGroundOpacity = 255;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    std::string _backGroundImageName;
    // Children of the panel; the tree holds them.
    LayerColor* _colorLayer = nullptr;
    Sprite* _backGroundImage = nullptr;
    bool _clippingEnabled = false;
};

} // namespace engine
