#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {

class Sprite;

// A box that a click ticks or unticks. It shows its background (the pressed
// background while pressed, the disabled one while disabled) and, while
// ticked, the cross on top (the disabled cross while disabled). Pictures
// are sprites centred on the widget, which takes the background's size.
// Touch is on.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    // Returns an autoreleased box, unticked, or nullptr without a background
    // name or when that picture makes no sprite (see PlaceholderArt.h).
    // Other empty names, and pictures that make no sprite, mean no picture
    // for that state.
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled);

    // Sets the state without raising the event.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Replaces the callback raised by a click; an empty one removes it.
    void addEventListener(Callback callback) { _callback = std::move(callback); }

    // Sprites of the widget, or null for a state without a picture.
    Sprite* getBackGround() const { return _backGround; }
    Sprite* getBackGroundSelected() const { return _backGroundSelected; }
    Sprite* getCross() const { return _cross; }
    Sprite* getBackGroundDisabled() const { return _backGroundDisabled; }
    Sprite* getCrossDisabled() const { return _crossDisabled; }

    virtual bool initWithPictures(const std::string& backGround, const std::string& backGroundSelected,
                                  const std::string& cross, const std::string& backGroundDisabled,
                                  const std::string& crossDisabled);

protected:
    CheckBox() = default;
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    void onClicked() override;

private:
    Sprite* addPicture(const std::string& name, int z);
    void updateLook();

    Callback _callback;
    Sprite* _backGround = nullptr;
    Sprite* _backGroundSelected = nullptr;
    Sprite* _cross = nullptr;
    Sprite* _backGroundDisabled = nullptr;
    Sprite* _crossDisabled = nullptr;
    bool _selected = false;
};

} // namespace engine
