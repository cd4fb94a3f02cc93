#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// Base of the UI widgets: a node that can take touches and report them.
// With touch enabled it has a one-by-one listener bound to itself
// (swallowing by default) that claims a touch beginning inside its content
// rect while it is enabled and shown, where no clipping ancestor hides it.
// A press ends as a click when the finger is lifted over the widget. The
// widget's touch phases are also passed up to its widget ancestors, which
// is how a scroll view scrolls under a pressed item and cancels that press.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    // Returns an autoreleased widget without touch.
    static Widget* create();
    ~Widget() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // A disabled widget claims no touch and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The pressed look.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // Replace the callback; an empty one removes it.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // Takes the current press away: the widget shows normal and the touch
    // ends as CANCELED, without a click. Used by a scrolling ancestor.
    void cancelPress();

    // Whether `worldPoint` is inside the content rect and shown by every
    // clipping ancestor (panels, scroll views, clipping nodes).
    bool isTouchInside(const Vec2& worldPoint) const;

    // The touch handlers of the widget's listener.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A descendant widget's touch phase, passed up; the base passes it on.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // Whether the widget clips its descendants' touches to its content rect.
    virtual bool isClippingTouches() const { return false; }

    bool init() override;

protected:
    Widget() = default;
    // Called when the look should change; subclasses swap their pictures.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // A press ended as a click, before the callbacks hear of it.
    virtual void onClicked() {}
    void updatePressLook();
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;
    void propagateTouchEvent(TouchEventType type, Touch* touch);

private:
    void report(TouchEventType type);
    bool isShownWithAncestors() const;

    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    // Held by the dispatcher and by the widget while touch is enabled.
    EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _swallowTouches = true;
    bool _enabled = true;
    bool _highlighted = false;
    bool _pressCancelled = false;
};

} // namespace engine
