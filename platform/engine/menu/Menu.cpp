/*
 * Builds a menu from its items and runs the press of one touch at a time. The listener made in
 * initWithArray forwards touches to the virtual handlers, which share `_state` and
 * `_selectedItem`. A begun touch moves the state from WAITING to TRACKING_TOUCH, moves reselect
 * whatever item getItemForTouch finds, and an end or cancel returns to WAITING. The align methods
 * are separate: they only reposition the children.
 */
#include "engine/menu/Menu.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/runtime/Director.h"

#include <algorithm>

namespace engine {

Menu* Menu::create() {
    return createWithArray(Vector<MenuItem*>());
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* item : items) {
        // One null item refuses the whole list, before any menu has been allocated.
        if (!item) {
            log("menu", "a menu was given a null item; no menu made");
            return nullptr;
        }
        list.pushBack(item);
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        // A failed init gives up the reference from `new` here, since the caller receives only
        // nullptr.
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    const Size winSize = Director::getInstance()->getWinSize();
    setContentSize(winSize);
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(winSize.width / 2, winSize.height / 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Rising z follows list order, so where items overlap the later one is on top and gets the
        // touch.
        addChild(item, z++);
    }
    _selectedItem = nullptr;
    _state = State::WAITING;

    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // The lambdas call the virtual handlers, so a subclass's overrides receive the touches. They
    // hold a bare `this`, so they must not run after the menu is gone.
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    return getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

bool Menu::isShownWithAncestors() const {
    // The walk starts at the menu itself; one hidden ancestor is enough to refuse the touch.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // invert() would return the identity for a singular map, and the touch would then be tested in
    // the wrong space.
    if (!toWorld.isInvertible()) {
        return nullptr;
    }
    // Where a clipping node, panel or scroll view above the menu hides it, nothing is pressed.
    if (!isUnclippedAt(touch->getLocation())) {
        return nullptr;
    }
    // Into the menu's space once, then through each item's own transform.
    const Vec2 location = toWorld.invert().apply(touch->getLocation());
    // The backward walk takes the last child as the top-most, so the children must be in drawing
    // order first.
    sortAllChildren();
    const auto& children = getChildren();
    // The test reads `i` before decrementing it, so the unsigned index stops cleanly: three
    // children give 2, 1, 0, and none gives no pass.
    for (size_t i = children.size(); i-- > 0;) {
        // Children that are not menu items are passed over and do not block an item beneath them.
        auto* item = dynamic_cast<MenuItem*>(children.at(i));
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        const AffineTransform toItem = item->getNodeToParentTransform();
        if (toItem.isInvertible() &&
            Rect(Vec2::ZERO, item->getContentSize()).containsPoint(toItem.invert().apply(location))) {
            return item;
        }
    }
    return nullptr;
}

// The state stays as it was, so while the touch is still tracked a later onTouchMoved can select
// an item again.
void Menu::dropSelectedItem() {
    if (_selectedItem) {
        _selectedItem->unselected();
        _selectedItem = nullptr;
    }
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked, a second finger is refused here.
    if (_state != State::WAITING || !_enabled || !isShownWithAncestors()) {
        return false;
    }
    // This also replaces an item left over from the previous touch, since ending or cancelling a
    // touch does not clear it.
    _selectedItem = getItemForTouch(touch);
    if (!_selectedItem) {
        return false;
    }
    _state = State::TRACKING_TOUCH;
    _travel.begin(touch->getLocation());
    _selectedItem->selected();
    return true;
}

// True from moveTo means the touch has travelled too far for a tap. The starting point is the one
// onTouchBegan recorded.
bool Menu::isTap(Touch* touch) { return !_travel.moveTo(touch->getLocation()); }

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (_state != State::TRACKING_TOUCH) {
        return;
    }
    // The result is ignored: this class does not drop a press because of distance; a subclass can,
    // through isTap and dropSelectedItem.
    _travel.moveTo(touch->getLocation());
    MenuItem* current = getItemForTouch(touch);
    // Without this check selected() would run again on every small move within one item.
    if (current == _selectedItem) {
        return;
    }
    if (_selectedItem) {
        _selectedItem->unselected();
    }
    // Null when the finger is off all items; sliding back, or onto another item, selects again.
    _selectedItem = current;
    if (_selectedItem) {
        _selectedItem->selected();
    }
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (_state != State::TRACKING_TOUCH) {
        return;
    }
    // Reset before the action runs, so the callback finds the menu already WAITING.
    _state = State::WAITING;
    if (_selectedItem) {
        // The item's action may remove this menu.
        retain();
        _selectedItem->unselected();
        _selectedItem->activate();
        release();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (_state != State::TRACKING_TOUCH) {
        return;
    }
    _state = State::WAITING;
    if (_selectedItem) {
        // Kept, not dropped: a long-press check may still look at it.
        _selectedItem->unselected();
    }
}

void Menu::alignItemsVertically(float padding) {
    std::vector<Node*> items(getChildren().begin(), getChildren().end());
    // Starting at -padding cancels the extra gap, as n items have n - 1 gaps. Heights 40 and 60
    // with padding 5 give 105; y starts at 52.5 and the centres land at 32.5 and -22.5. Hidden
    // children take up room too.
    float height = -padding;
    for (Node* item : items) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    float y = height / 2;
    for (Node* item : items) {
        const float itemHeight = item->getContentSize().height * item->getScaleY();
        // The position is the item's centre, which relies on the anchor (0.5, 0.5) that MenuItem
        // sets.
        item->setPosition(0, y - itemHeight / 2);
        y -= itemHeight + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<Node*> items(getChildren().begin(), getChildren().end());
    float width = -padding;
    for (Node* item : items) {
        width += item->getContentSize().width * item->getScaleX() + padding;
    }
    // Runs left to right: widths 100 and 50 with padding 10 total 160, so x starts at -80 and the
    // centres land at -30 and 55.
    float x = -width / 2;
    for (Node* item : items) {
        const float itemWidth = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + itemWidth / 2, 0);
        x += itemWidth + padding;
    }
}

} // namespace engine
