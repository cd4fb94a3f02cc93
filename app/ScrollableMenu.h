#pragma once

#include "engine/math/Vec2.h"
#include "engine/menu/Menu.h"

#include <initializer_list>

namespace slots_kelvo {

// A menu for buttons inside the rows of a scrolling list. Its touch
// listener does not swallow, so the list under it sees the same touch and
// scrolls; and a touch that has moved DRAG_DISTANCE points or more on
// either axis between press and release is a drag, which activates
// nothing. A shorter move is a tap. Engine thread only.
class ScrollableMenu : public engine::Menu {
public:
    static constexpr float DRAG_DISTANCE = 20.0f;

    // Each returns an autoreleased menu, or null (a null item is refused).
    static ScrollableMenu* create(std::initializer_list<engine::MenuItem*> items);
    static ScrollableMenu* createWithItem(engine::MenuItem* item);
    static ScrollableMenu* createWithArray(const engine::Vector<engine::MenuItem*>& items);

    bool init() override;
    bool initWithArray(const engine::Vector<engine::MenuItem*>& items) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    ScrollableMenu() = default;

private:
    // Where the current touch went down.
    engine::Vec2 touchBegan;
};

} // namespace slots_kelvo
