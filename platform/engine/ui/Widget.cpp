/*
 * Turns a scene node into something that can be pressed, following one touch from the dispatcher's
 * listener to touch and click callbacks. Each handler passes its phase up to the widget ancestors
 * before it reports to the callbacks, so an ancestor can take the press away before the outcome is
 * decided. The state of a press sits in _highlighted and _pressCancelled, which begin sets up and
 * the later phases read.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"

namespace engine {

Widget* Widget::create() {
    auto* widget = new Widget();
    if (!widget->init()) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

Widget::~Widget() {
    // The node's own teardown takes the listener off the dispatcher.
    safeRelease(_touchListener);
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) {
        return;
    }
    // Removal comes first, while the widget's own reference still keeps the listener alive.
    if (!enabled) {
        getEventDispatcher()->removeEventListener(_touchListener);
        safeRelease(_touchListener);
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->retain();
    _touchListener->setSwallowTouches(_swallowTouches);
    // The lambdas call virtual handlers, so a subclass override gets the touch through this same
    // listener.
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallow);
    }
}

// A press under way is not cancelled here, but onTouchEnded tests _enabled again, so lifting the
// finger over a disabled widget gives CANCELED.
void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    updatePressLook();
}

void Widget::setHighlighted(bool highlighted) {
    // Moves call this repeatedly; the look hooks run only on a real change.
    if (highlighted == _highlighted) {
        return;
    }
    _highlighted = highlighted;
    updatePressLook();
}

void Widget::updatePressLook() {
    if (!_enabled) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

// Clearing the highlight alone would not last: the next move over the widget would set it again.
// The flag blocks that until a new touch begins.
void Widget::cancelPress() {
    _pressCancelled = true;
    setHighlighted(false);
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

bool Widget::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::isTouchInside(const Vec2& worldPoint) const { return hitTest(worldPoint) && isUnclippedAt(worldPoint); }

void Widget::report(TouchEventType type) {
    if (_touchCallback) {
        // The copy lets a callback replace or clear itself without destroying the function that is
        // running.
        TouchCallback callback = _touchCallback;
        callback(this, type);
    }
    if (type == TouchEventType::ENDED && _clickCallback) {
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!_enabled || !isShownWithAncestors() || !isTouchInside(touch->getLocation())) {
        return false;
    }
    // Callbacks may remove the widget.
    retain();
    _pressCancelled = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    report(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    retain();
    if (!_pressCancelled) {
        // Sliding off and back on drops and restores the highlight, so only the position at
        // release matters for the click.
        setHighlighted(hitTest(touch->getLocation()));
    }
    propagateTouchEvent(TouchEventType::MOVED, touch);
    report(TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    retain();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the ancestors have seen the phase, as they may cancel the press, and before the
    // highlight is cleared, which would turn every click into CANCELED.
    const bool clicked = _highlighted && !_pressCancelled && _enabled;
    setHighlighted(false);
    if (clicked) {
        onClicked();
    }
    report(clicked ? TouchEventType::ENDED : TouchEventType::CANCELED);
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    retain();
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    report(TouchEventType::CANCELED);
    release();
}

} // namespace engine
