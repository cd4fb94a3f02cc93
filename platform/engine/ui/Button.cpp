/*
 * Builds a button out of child nodes: up to three picture sprites, one of them visible at a time,
 * and a title label above them. Loading pictures sets the button's size, centres the children and
 * then picks the visible sprite from the enabled and highlighted state; press state changes repeat
 * only that last step. Text and colour changes are applied to the existing title label, while font
 * changes replace it.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/math/Color4B.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace engine {

namespace {
// The title draws above the pictures.
constexpr int kTitleZ = 1;
} // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = new Button();
    if (!button->initWithPictures(normal, pressed, disabled)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::initWithPictures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (normal.empty()) {
        log("ui", "a button needs a normal picture name");
        return false;
    }
    if (!Widget::init() || !loadTextures(normal, pressed, disabled)) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// Returns the new sprite so that the caller overwrites its field in the same statement and keeps
// no pointer to the removed child. Either argument may be null.
Sprite* Button::replacePicture(Sprite* old, Sprite* picture) {
    if (old) {
        removeChild(old, true);
    }
    if (picture) {
        addChild(picture);
    }
    return picture;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (normal.empty()) {
        log("ui", "a button needs a normal picture name; pictures kept");
        return false;
    }
    // A missing picture was logged by the sprite; without a normal one the old pictures stay.
    Sprite* normalImage = Sprite::create(normal);
    if (!normalImage) {
        return false;
    }
    _normalImage = replacePicture(_normalImage, normalImage);
    _pressedImage = replacePicture(_pressedImage, pressed.empty() ? nullptr : Sprite::create(pressed));
    _disabledImage = replacePicture(_disabledImage, disabled.empty() ? nullptr : Sprite::create(disabled));
    // The size has to be set before the centre is worked out: a 100 by 40 picture puts the
    // children at (50, 20). The title is moved too, since the new picture may differ in size.
    setContentSize(_normalImage->getContentSize());
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (Node* node : {static_cast<Node*>(_normalImage), static_cast<Node*>(_pressedImage),
                       static_cast<Node*>(_disabledImage), static_cast<Node*>(_titleLabel)}) {
        if (node) {
            node->setPosition(centre);
        }
    }
    updateLook();
    return true;
}

// The pressed picture needs the enabled state as well, so a disabled button without a disabled
// picture shows the normal one even while highlighted.
void Button::updateLook() {
    Sprite* shown = _normalImage;
    if (!isEnabled() && _disabledImage) {
        shown = _disabledImage;
    } else if (isEnabled() && isHighlighted() && _pressedImage) {
        shown = _pressedImage;
    }
    for (Sprite* picture : {_normalImage, _pressedImage, _disabledImage}) {
        if (picture) {
            picture->setVisible(picture == shown);
        }
    }
}

// `text` must not refer to the old label's own string, because that label is removed first. If no
// label can be made, the field ends up null and the title reads as empty.
void Button::rebuildTitle(const std::string& text) {
    if (_titleLabel) {
        removeChild(_titleLabel, true);
    }
    _titleLabel = Label::createWithSystemFont(text, _titleFontName, _titleFontSize);
    if (!_titleLabel) {
        return;
    }
    _titleLabel->setTextColor(Color4B(_titleColor.r, _titleColor.g, _titleColor.b, 255));
    _titleLabel->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(_titleLabel, kTitleZ);
}

void Button::setTitleText(const std::string& text) {
    if (_titleLabel) {
        _titleLabel->setString(text);
    } else {
        rebuildTitle(text);
    }
}

std::string Button::getTitleText() const {
    return _titleLabel ? _titleLabel->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontName) {
    _titleFontName = fontName;
    if (_titleLabel) {
        // A copy: the old label goes before the new one is made.
        rebuildTitle(std::string(_titleLabel->getString()));
    }
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    // Without a label the size is only stored, and rebuildTitle uses it when the first title is
    // set.
    if (_titleLabel) {
        rebuildTitle(std::string(_titleLabel->getString()));
    }
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    if (_titleLabel) {
        _titleLabel->setTextColor(Color4B(color.r, color.g, color.b, 255));
    }
}

} // namespace engine
