#pragma once

#include "engine/math/Color4B.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the node's opacity.
class LayerColor : public Layer {
public:
    // Autoreleased, or nullptr. Without a size it takes the window's design size.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    // The fill as drawn: own colour and opacity (not the cascaded ones).
    Color4B getColor4B() const { return {getColor(), getOpacity()}; }

protected:
    LayerColor() = default;
};

} // namespace engine
