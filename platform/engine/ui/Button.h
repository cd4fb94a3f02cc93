#pragma once

#include "engine/math/Color3B.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Label;
class Sprite;

// A pressable picture with an optional title. It shows the normal picture,
// the pressed one while pressed and the disabled one while disabled (the
// normal picture when the state has none), and takes the normal picture's
// size. The title is a system-font label centred on the button, made when a
// title is first set. Touch is on; a click is reported to the click
// callback (and as ENDED to the touch callback).
class Button : public Widget {
public:
    // Returns an autoreleased button, or nullptr without a normal picture
    // name or when that picture makes no sprite (see PlaceholderArt.h). A
    // pressed or disabled picture that makes none leaves that state without one.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");

    // Replaces the pictures, names as in `create`; false, keeping the old
    // pictures, when the normal one makes no sprite.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void setTitleText(const std::string& text);
    // Empty until a title is set.
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    // The title's label (a child of the button), or null before a title is set.
    Label* getTitleLabel() const { return _titleLabel; }

    // Children of the button, or null for a state without a picture.
    Sprite* getNormalImage() const { return _normalImage; }
    Sprite* getPressedImage() const { return _pressedImage; }
    Sprite* getDisabledImage() const { return _disabledImage; }

    virtual bool initWithPictures(const std::string& normal, const std::string& pressed, const std::string& disabled);

protected:
    Button() = default;
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }

private:
    Sprite* replacePicture(Sprite* old, Sprite* picture);
    void rebuildTitle(const std::string& text);
    void updateLook();

    Sprite* _normalImage = nullptr;
    Sprite* _pressedImage = nullptr;
    Sprite* _disabledImage = nullptr;
    Label* _titleLabel = nullptr;
    std::string _titleFontName = "arial.ttf";
    float _titleFontSize = 24;
    Color3B _titleColor = Color3B::WHITE;
};

} // namespace engine
