#pragma once

#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"

#include <functional>

namespace engine {

// A scroll view that lays out a list of widgets in one row or column,
// `margin` apart, from the top (vertical) or the left (horizontal), placed
// across the list by the gravity. The inner container grows to hold them.
// A tap on an item (a touch that goes down on it and is lifted without
// becoming a drag) selects it: the list reports ON_SELECTED_ITEM_START when
// the finger goes down on an item and ON_SELECTED_ITEM_END when a tap on it
// ends; `getCurSelectedIndex` then names the item.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using SelectionCallback = std::function<void(Ref* sender, EventType type)>;

    // Returns an autoreleased vertical list of size zero.
    static ListView* create();

    // The list holds each item (as a child of its inner container). Null is
    // refused; an index past the end appends.
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    // An index out of range is ignored.
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    const Vector<Widget*>& getItems() const { return _items; }
    // The item at `index`, or null.
    Widget* getItem(int index) const;
    // The item's index, or -1.
    int getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    // Places the items again; call it after changing an item's size.
    void doLayout();

    // The last item pressed, or -1 before any.
    int getCurSelectedIndex() const { return _curSelectedIndex; }
    using ScrollView::addEventListener;
    // Replaces the selection callback; an empty one removes it.
    void addEventListener(SelectionCallback callback) { _selectionCallback = std::move(callback); }

    void setContentSize(const Size& size) override;

protected:
    ListView() = default;
    void onPressed(Touch* touch) override;
    void onReleased(Touch* touch, bool dragged) override;

private:
    int itemIndexAt(const Vec2& worldPoint) const;
    void raiseSelection(EventType type);

    Vector<Widget*> _items;
    SelectionCallback _selectionCallback;
    float _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    int _curSelectedIndex = -1;
    // The item the current touch went down on, or -1.
    int _pressedIndex = -1;
};

} // namespace engine
