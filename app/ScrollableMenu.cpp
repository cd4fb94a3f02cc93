/*
 * Adapts the engine's menu to rows that scroll. The create functions meet in initWithArray, which
 * opens the touch to the list beneath; onTouchBegan notes where the touch went down, and
 * onTouchEnded compares that point with the release to tell a tap from a drag.
 */
#include "app/ScrollableMenu.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/menu/MenuItem.h"

#include <algorithm>
#include <cmath>

namespace slots_kelvo {

ScrollableMenu* ScrollableMenu::create(std::initializer_list<engine::MenuItem*> items) {
    // Checked before the list is built, so one null among several items refuses the whole menu.
    if (std::find(items.begin(), items.end(), nullptr) != items.end()) {
        engine::log("menu", "a scrollable menu was given a null item; no menu made");
        return nullptr;
    }
    engine::Vector<engine::MenuItem*> list;
    std::for_each(items.begin(), items.end(), [&list](engine::MenuItem* item) { list.pushBack(item); });
    return createWithArray(list);
}

ScrollableMenu* ScrollableMenu::createWithItem(engine::MenuItem* item) { return create({item}); }

ScrollableMenu* ScrollableMenu::createWithArray(const engine::Vector<engine::MenuItem*>& items) {
    auto* menu = new ScrollableMenu();
    return engine::autoreleasedOrNull(menu, menu->initWithArray(items));
}

// Goes through the override below, so an empty menu gets the non-swallowing listener too.
bool ScrollableMenu::init() { return initWithArray(engine::Vector<engine::MenuItem*>()); }

bool ScrollableMenu::initWithArray(const engine::Vector<engine::MenuItem*>& items) {
    if (!Menu::initWithArray(items)) {
        return false;
    }
    // The list under the menu gets the touch as well, and scrolls.
    getTouchListener()->setSwallowTouches(false);
    return true;
}

bool ScrollableMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A second finger must not move where the tracked touch began.
    if (getState() != State::WAITING) {
        return false;
    }
    touchBegan = touch->getLocation();
    return Menu::onTouchBegan(touch, event);
}

void ScrollableMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 end = touch->getLocation();
    // Each axis is tested by itself: a move of (15, 15) is still a tap, while (0, 20) is a drag.
    if (std::fabs(touchBegan.x - end.x) >= DRAG_DISTANCE || std::fabs(touchBegan.y - end.y) >= DRAG_DISTANCE) {
        // The selection goes before the base handler runs, which then has no item to activate but
        // still ends the touch.
        dropSelectedItem();
    }
    Menu::onTouchEnded(touch, event);
}

} // namespace slots_kelvo
