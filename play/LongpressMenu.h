#pragma once

#include "engine/menu/Menu.h"

#include <initializer_list>

namespace slots_kelvo {

// The engine's menu, except that a finger held 0.5 s on an item reports a
// long press instead of a tap: it posts "MSG_MENU_LONG_PRESSED" with the
// item once, and lifting the finger then activates nothing. Its touch
// listener does not swallow, so listeners below the menu see the touch too.
// The check acts only for the touch that selected the item: a cancelled or
// ended touch reports nothing. Engine thread only.
class LongpressMenu : public engine::Menu {
public:
    static constexpr const char* MSG_MENU_LONG_PRESSED = "MSG_MENU_LONG_PRESSED";
    static constexpr float LONG_PRESS_SECONDS = 0.5f;

    // Each returns an autoreleased menu, or null (a null item is refused).
    static LongpressMenu* create(std::initializer_list<engine::MenuItem*> items);
    static LongpressMenu* createWithItem(engine::MenuItem* item);
    static LongpressMenu* createWithArray(const engine::Vector<engine::MenuItem*>& items);

    ~LongpressMenu() override;
    bool init() override;
    bool initWithArray(const engine::Vector<engine::MenuItem*>& items) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Whether the current touch was reported as a long press.
    bool isLongPressed() const { return longPressed; }

protected:
    LongpressMenu() = default;

private:
    void onLongpressed(float);

    bool longPressed = false;
};

} // namespace slots_kelvo
