#pragma once

#include "engine/base/Vector.h"
#include "engine/input/TouchTravel.h"
#include "engine/scene/Layer.h"

#include <initializer_list>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A layer of menu items that turns a tap on an item into the item's action.
// It covers the window, centred on it, with its origin at the window's
// centre for its items. Its one-by-one touch listener, bound to the menu,
// swallows: a touch that begins on an enabled, visible item is claimed; the
// item under the finger shows selected while it moves; lifting the finger
// activates the selected item. Subclasses change the touch handling through
// the four virtual handlers and `getItemForTouch`.
class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    // Return an autoreleased menu, or nullptr (a null item is refused).
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const Vector<MenuItem*>& items);

    // A disabled menu claims no touch.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    // The item the current (or last) touch is on, or null.
    MenuItem* getSelectedItem() const { return _selectedItem; }

    // Stack the items around the menu's origin, `padding` apart, in child order.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    // The menu's listener: the dispatcher holds it, the menu owns it.
    EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    bool init() override;
    virtual bool initWithArray(const Vector<MenuItem*>& items);

protected:
    Menu() = default;
    // Whether the tracked touch, now at its current location, is still a
    // tap by the rule the scroll and list views share (TouchTravel): a menu
    // of buttons inside a scrolling list drops its press when it is not, so
    // a touch that scrolls the list never presses a button.
    bool isTap(Touch* touch);
    // The top-most enabled, visible item whose content rect holds the touch,
    // where no clipping ancestor of the menu hides it.
    virtual MenuItem* getItemForTouch(Touch* touch);
    // Unselects the selected item and forgets it, so release activates nothing.
    void dropSelectedItem();

    MenuItem* _selectedItem = nullptr;
    State _state = State::WAITING;

private:
    bool isShownWithAncestors() const;

    EventListenerTouchOneByOne* _touchListener = nullptr;
    TouchTravel _travel;
    bool _enabled = true;
};

} // namespace engine
