/*
 * Keeps up to five sprites as children of one widget and switches between them by visibility
 * alone: one background, plus a cross while the box is ticked. A click flips the ticked state,
 * updates the sprites and then tells the callback. Press state changes and setSelected use the
 * same visibility step but raise no event.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& crossDisabled) {
    auto* box = new CheckBox();
    if (!box->initWithPictures(backGround, backGroundSelected, cross, backGroundDisabled, crossDisabled)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool CheckBox::initWithPictures(const std::string& backGround, const std::string& backGroundSelected,
                                const std::string& cross, const std::string& backGroundDisabled,
                                const std::string& crossDisabled) {
    if (backGround.empty()) {
        log("ui", "a check box needs a background picture name");
        return false;
    }
    if (!Widget::init()) {
        return false;
    }
    // A missing background was logged by its sprite: no box without it.
    _backGround = addPicture(backGround, 0);
    if (!_backGround) {
        return false;
    }
    // Only the plain background is required. The other four fields may stay null, so later code
    // checks each before use.
    _backGroundSelected = addPicture(backGroundSelected, 0);
    _backGroundDisabled = addPicture(backGroundDisabled, 0);
    // The crosses sit at z 1, over the backgrounds at 0.
    _cross = addPicture(cross, 1);
    _crossDisabled = addPicture(crossDisabled, 1);
    setContentSize(_backGround->getContentSize());
    for (Sprite* picture : {_backGround, _backGroundSelected, _backGroundDisabled, _cross, _crossDisabled}) {
        if (picture) {
            picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        }
    }
    setTouchEnabled(true);
    updateLook();
    return true;
}

Sprite* CheckBox::addPicture(const std::string& name, int z) {
    if (name.empty()) {
        return nullptr;
    }
    Sprite* picture = Sprite::create(name);
    if (picture) {
        addChild(picture, z);
    }
    return picture;
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    updateLook();
}

void CheckBox::onClicked() {
    // The state changes before the callback runs, so isSelected already agrees with the reported
    // event: clicking an unticked box reports SELECTED.
    setSelected(!_selected);
    if (_callback) {
        // The copy keeps the running function alive if it replaces or removes the box's callback.
        Callback callback = _callback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::updateLook() {
    Sprite* background = _backGround;
    if (!isEnabled() && _backGroundDisabled) {
        background = _backGroundDisabled;
    } else if (isEnabled() && isHighlighted() && _backGroundSelected) {
        background = _backGroundSelected;
    }
    // The plain cross stands in for a missing disabled one. If the chosen cross is null, a ticked
    // box shows none.
    Sprite* cross = isEnabled() || !_crossDisabled ? _cross : _crossDisabled;
    for (Sprite* picture : {_backGround, _backGroundSelected, _backGroundDisabled}) {
        if (picture) {
            picture->setVisible(picture == background);
        }
    }
    for (Sprite* picture : {_cross, _crossDisabled}) {
        if (picture) {
            picture->setVisible(_selected && picture == cross);
        }
    }
}

} // namespace engine
