/*
 * Scrolls an inner container behind a fixed view by changing the container's position. Touches
 * come from the view's own handlers or, when a child widget received them, through
 * interceptTouchEvent; both routes meet in handlePress, handleMove and handleRelease, which follow
 * one touch at a time. Drags, jumps and the timed scroll driven by update all go through
 * moveInnerTo, which sets the position and raises the scrolling and edge events. A release outside
 * the bounds starts a timed scroll back inside.
 */
#include "engine/ui/ScrollView.h"

#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    _innerContainer = Layout::create();
    // addOwnChild is needed here: this class's addChild would try to add the container to itself.
    addOwnChild(_innerContainer, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// Sends children to the inner container so that they move with the content. It must not be called
// before init, which makes that container.
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _innerContainer->addChild(child, localZOrder, tag);
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (_innerContainer) {
        // Passing the present size back applies the rules for the new view: the container is at
        // least as large as the view, and its position is within bounds.
        setInnerContainerSize(_innerContainer->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Worked out into a copy first, because `size` may refer to the container's own size, as it
    // does when called from setContentSize.
    const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    const Vec2 old = _innerContainer->getPosition();
    // In a view 100 high, content 300 high at y = -200 has its top at 100. Growing it to 400 gives
    // y = 100 - 400 = -300, so the same top rows stay in view.
    const float oldTop = old.y + _innerContainer->getContentSize().height;
    _innerContainer->setContentSize(inner);
    // Keep the content's top edge in place so the rows already seen stay put.
    const Vec2 kept(old.x, oldTop - inner.height);
    // Set directly, not through moveInnerTo, so a resize raises no scroll events.
    _innerContainer->setPosition(clampToBounds(kept, 0));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _innerContainer->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveInnerTo(clampToBounds(position, 0));
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return _innerContainer->getPosition();
}

// The lower limit of the position, where the container's top or right edge meets the view's; the
// upper limit is 0, where the bottom or left edges meet. A view 100 high with content 300 high
// allows y from -200 (top) to 0 (bottom). The result is never above 0, which keeps the range in
// clampToBounds valid.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = _innerContainer->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

// `overshoot` is a fraction of the view's size: 0.25 in a view 100 high widens a range of -200 to
// 0 into -225 to 25.
Vec2 ScrollView::clampToBounds(const Vec2& position, float overshoot) const {
    const Vec2 low = minPosition();
    const Size& view = getContentSize();
    return Vec2(std::clamp(position.x, low.x - overshoot * view.width, overshoot * view.width),
                std::clamp(position.y, low.y - overshoot * view.height, overshoot * view.height));
}

void ScrollView::raise(EventType type) {
    if (_scrollCallback) {
        ScrollCallback callback = _scrollCallback;
        callback(this, type);
    }
}

void ScrollView::moveInnerTo(const Vec2& position) {
    const Vec2 before = _innerContainer->getPosition();
    // No movement means no events, so jumping to an edge the content already rests on reports
    // nothing.
    if (position.x == before.x && position.y == before.y) {
        return;
    }
    _innerContainer->setPosition(position);
    raise(EventType::SCROLLING);
    // Read after the SCROLLING callback, which may have changed the content's size.
    const Vec2 low = minPosition();
    // Reported when an edge is reached, not on every move past it.
    if (position.y <= low.y && before.y > low.y) {
        raise(EventType::SCROLL_TO_TOP);
    }
    if (position.y >= 0 && before.y < 0) {
        raise(EventType::SCROLL_TO_BOTTOM);
    }
    if (position.x >= 0 && before.x < 0) {
        raise(EventType::SCROLL_TO_LEFT);
    }
    if (position.x <= low.x && before.x > low.x) {
        raise(EventType::SCROLL_TO_RIGHT);
    }
}

Vec2 ScrollView::percentPosition(float verticalPercent, float horizontalPercent) const {
    const Vec2 low = minPosition();
    const float v = std::clamp(verticalPercent, 0.0f, 100.0f) / 100;
    const float h = std::clamp(horizontalPercent, 0.0f, 100.0f) / 100;
    // Vertical percent counts down from the top, but y rises from its lower limit at the top to 0
    // at the bottom, hence 1 - v. With a lower limit of -200 on both axes, 25 percent gives y =
    // -150 and x = -50.
    return Vec2(low.x * h, low.y * (1 - v));
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}

void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}

void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}

void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Without this the next update would pull the content back onto the timed path.
    stopAutoScroll();
    moveInnerTo(Vec2(getInnerContainerPosition().x, percentPosition(percent, 0).y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    moveInnerTo(Vec2(percentPosition(0, percent).x, getInnerContainerPosition().y));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(100, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToPercentHorizontal(0, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    scrollToPercentHorizontal(100, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, percentPosition(percent, 0).y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    startAutoScroll(Vec2(percentPosition(0, percent).x, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    // Written as a negation so that NaN also takes the immediate path. The duration stored below
    // is therefore above zero, as the division in update needs.
    if (!(seconds > 0)) {
        stopAutoScroll();
        moveInnerTo(target);
        raise(EventType::AUTOSCROLL_ENDED);
        return;
    }
    _autoScrolling = true;
    // Starts from wherever the content is now, so a new scroll takes over from a running one
    // without a jump.
    _autoScrollStart = getInnerContainerPosition();
    _autoScrollTarget = target;
    _autoScrollDuration = seconds;
    _autoScrollElapsed = 0;
    _autoScrollAttenuated = attenuated;
}

// Leaves the content where it is and raises no event; callers that finish a scroll raise
// AUTOSCROLL_ENDED themselves.
void ScrollView::stopAutoScroll() {
    _autoScrolling = false;
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) {
        return;
    }
    _autoScrollElapsed += dt;
    const float t = std::min(1.0f, _autoScrollElapsed / _autoScrollDuration);
    // The attenuated form starts fast and slows towards the end: at t = 0.5 it has covered 1 -
    // 0.125 = 0.875 of the way.
    const float eased = _autoScrollAttenuated ? 1 - std::pow(1 - t, 3.0f) : t;
    const Vec2 position = _autoScrollStart + (_autoScrollTarget - _autoScrollStart) * eased;
    // Kept alive: a scroll callback may remove the view.
    retain();
    // The last step uses the target itself, so rounding cannot leave the content just short of an
    // edge.
    moveInnerTo(t >= 1 ? _autoScrollTarget : position);
    if (t >= 1 && _autoScrolling) {
        // Stopped before the event, so a callback that starts another scroll is not undone.
        stopAutoScroll();
        raise(EventType::AUTOSCROLL_ENDED);
    }
    release();
}

void ScrollView::handlePress(Touch* touch) {
    // Ignores other fingers, and the same touch arriving by the second route, until the tracked
    // touch is released.
    if (_trackedTouch) {
        return;
    }
    _trackedTouch = touch;
    _travel.begin(touch->getLocation());
    _lastDragLocation = touch->getLocation();
    stopAutoScroll();
    onPressed(touch);
}

bool ScrollView::handleMove(Touch* touch) {
    if (touch != _trackedTouch) {
        return false;
    }
    const Vec2 location = touch->getLocation();
    // The menus' rule: a tap is no drag, and a drag is never a tap again.
    if (!_travel.moveTo(location)) {
        return false;
    }
    // Still counts as a drag though nothing moves, so interceptTouchEvent cancels the child's
    // press.
    if (_direction == Direction::NONE) {
        return true;
    }
    const bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    const bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    // Measured from the last applied point, so hearing one move twice (through
    // a child and through the view's own listener) moves the content once.
    Vec2 offset = location - _lastDragLocation;
    // Stored even when the clamp below swallows the movement, so the content follows at once when
    // the finger turns back.
    _lastDragLocation = location;
    if (!horizontal) {
        offset.x = 0;
    }
    if (!vertical) {
        offset.y = 0;
    }
    const float overshoot = _bounceEnabled ? 0.25f : 0.0f;
    moveInnerTo(clampToBounds(getInnerContainerPosition() + offset, overshoot));
    return true;
}

void ScrollView::handleRelease(Touch* touch) {
    if (touch != _trackedTouch) {
        return;
    }
    // Cleared first, so the same release arriving by the other route is ignored.
    _trackedTouch = nullptr;
    const bool dragged = _travel.moveTo(touch->getLocation());
    // Holds the view until onReleased has run, since the event callbacks in between may drop it.
    retain();
    const Vec2 position = getInnerContainerPosition();
    const Vec2 inside = clampToBounds(position, 0);
    if (inside.y != position.y || inside.x != position.x) {
        startAutoScroll(inside, BOUNCE_BACK_DURATION, true);
        const Vec2 low = minPosition();
        // Compares the position saved at release, whatever the callbacks do meanwhile: y = 20 is
        // above 0, so it reports BOUNCE_BOTTOM while the content scrolls back to 0.
        if (position.y < low.y) {
            raise(EventType::BOUNCE_TOP);
        } else if (position.y > 0) {
            raise(EventType::BOUNCE_BOTTOM);
        }
        if (position.x > 0) {
            raise(EventType::BOUNCE_LEFT);
        } else if (position.x < low.x) {
            raise(EventType::BOUNCE_RIGHT);
        }
    }
    onReleased(touch, dragged);
    release();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the base class refuses is never tracked.
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    // The base handler may run callbacks that drop the view, and handleRelease still uses its
    // fields.
    retain();
    Layout::onTouchEnded(touch, event);
    handleRelease(touch);
    release();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    Layout::onTouchCancelled(touch, event);
    // A cancelled touch has to be released too, or _trackedTouch would stay set and later presses
    // would be ignored.
    handleRelease(touch);
    release();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::BEGAN:
        handlePress(touch);
        break;
    case TouchEventType::MOVED:
        // Once the touch is a drag, the child gives up its press, so lifting the finger does not
        // also click it.
        if (handleMove(touch)) {
            sender->cancelPress();
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleRelease(touch);
        break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

} // namespace engine
