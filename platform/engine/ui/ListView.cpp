/*
 * Keeps an ordered list of widgets, which are also children of the scroll view's inner container,
 * and places them in one row or column. Changing the items, margin, gravity or size runs the
 * layout again; it first sizes the inner container and then places the items against the resulting
 * size. Presses and releases handed on by the scroll view are turned into an item index and a
 * selection event.
 */
#include "engine/ui/ListView.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
    auto* list = new ListView();
    if (!list->init()) {
        list->release();
        return nullptr;
    }
    list->autorelease();
    return list;
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<int>(_items.size()));
}

void ListView::insertCustomItem(Widget* item, int index) {
    if (!item) {
        log("ui", "a list view was given a null item; ignored");
        return;
    }
    if (getIndex(item) >= 0) {
        log("ui", "a list view was given an item it already holds; ignored");
        return;
    }
    // A negative index inserts at the front, and one past the end is cut to the size: with 3
    // items, 9 becomes 3.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), _items.size());
    _items.insert(at, item);
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) {
        return;
    }
    getInnerContainer()->removeChild(item, true);
    _items.erase(static_cast<size_t>(index));
    if (_curSelectedIndex >= static_cast<int>(_items.size())) {
        _curSelectedIndex = -1;
    }
    doLayout();
}

void ListView::removeLastItem() {
    // An empty list passes -1 here, for which getItem returns null, so nothing is removed.
    removeItem(static_cast<int>(_items.size()) - 1);
}

void ListView::removeAllItems() {
    for (Widget* item : _items) {
        getInnerContainer()->removeChild(item, true);
    }
    _items.clear();
    _curSelectedIndex = -1;
    doLayout();
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) {
        return nullptr;
    }
    return _items.at(static_cast<size_t>(index));
}

int ListView::getIndex(Widget* item) const {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items.at(i) == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::doLayout() {
    // setContentSize leads here and may be called before init has made the inner container.
    if (!getInnerContainer()) {
        return;
    }
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    const Size& view = getContentSize();
    float length = 0;
    for (Widget* item : _items) {
        const Size& size = item->getContentSize();
        length += horizontal ? size.width * item->getScaleX() : size.height * item->getScaleY();
    }
    // Margins lie only between items: three items 50 high with a margin of 10 need 150 + 20 = 170.
    // An empty list is left out because the unsigned size() - 1 would wrap around.
    if (!_items.empty()) {
        length += _itemsMargin * static_cast<float>(_items.size() - 1);
    }
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Read back because the scroll view never makes the inner container smaller than the view: a
    // length of 170 in a view 300 high gives 300.
    const Size& inner = getInnerContainerSize();

    // `cursor` is the leading edge of the next item: the left, or the top.
    float cursor = horizontal ? 0 : inner.height;
    for (Widget* item : _items) {
        const float width = item->getContentSize().width * item->getScaleX();
        const float height = item->getContentSize().height * item->getScaleY();
        const Vec2 anchor = item->getAnchorPoint();
        float left = 0;
        float bottom = 0;
        if (horizontal) {
            left = cursor;
            // A gravity meant for the other axis ends up in the last case and centres the item.
            bottom = _gravity == Gravity::BOTTOM ? 0
                     : _gravity == Gravity::TOP  ? inner.height - height
                                                 : (inner.height - height) / 2;
            cursor += width + _itemsMargin;
        } else {
            // Vertical lists fill downwards. With an inner height of 300, items 50 high and a
            // margin of 10, the first bottom is 250 and the second 190.
            bottom = cursor - height;
            left = _gravity == Gravity::LEFT    ? 0
                   : _gravity == Gravity::RIGHT ? inner.width - width
                                                : (inner.width - width) / 2;
            cursor -= height + _itemsMargin;
        }
        // The position names the anchor point, not the corner: left 20, width 100 and anchor 0.5
        // give x = 70.
        item->setPosition(left + anchor.x * width, bottom + anchor.y * height);
    }
}

int ListView::itemIndexAt(const Vec2& worldPoint) const {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items.at(i)->hitTest(worldPoint)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ListView::raiseSelection(EventType type) {
    if (_selectionCallback) {
        // Called through a copy, so the callback may replace or remove itself while it runs.
        SelectionCallback callback = _selectionCallback;
        callback(this, type);
    }
}

void ListView::onPressed(Touch* touch) {
    _pressedIndex = itemIndexAt(touch->getLocation());
    // A press that misses the items leaves the earlier selection alone, and its release reports
    // nothing.
    if (_pressedIndex >= 0) {
        _curSelectedIndex = _pressedIndex;
        raiseSelection(EventType::ON_SELECTED_ITEM_START);
    }
}

void ListView::onReleased(Touch*, bool dragged) {
    const int pressed = _pressedIndex;
    // Cleared before the callback runs, so a press is never reported as ended twice.
    _pressedIndex = -1;
    if (pressed >= 0 && !dragged) {
        _curSelectedIndex = pressed;
        raiseSelection(EventType::ON_SELECTED_ITEM_END);
    }
}

} // namespace engine
