#pragma once

#include "engine/input/TouchTravel.h"
#include "engine/ui/Layout.h"

#include <functional>

namespace engine {

// A panel that shows a window onto a larger inner container and moves it
// under the finger. Children added to the scroll view go into the inner
// container, whose lower-left corner sits at the container position (in the
// view's space): it ranges from (view − inner size) to (0, 0), where (0, y
// of view height − inner height) shows the top-left. A touch that goes down
// on the view or on a widget inside it becomes a drag by the rule the menus
// share (TouchTravel: 20 points on either axis); the drag cancels the
// widget's press, and from then on the container follows the finger along
// the scroll direction. A touch that stays a tap never scrolls. With bounce on,
// the container may be dragged past its bounds by up to a quarter of the
// view and returns to them when released; with bounce off it stops at them.
// Clips touches to its rect; touch is on by default.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    // Seconds a released, overscrolled container takes to return.
    static constexpr float BOUNCE_BACK_DURATION = 0.3f;

    // Returns an autoreleased vertical scroll view of size zero.
    static ScrollView* create();

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }

    // Owned by the scroll view (its child).
    Layout* getInnerContainer() const { return _innerContainer; }
    // Never smaller than the view: each side grows to the view's. The top
    // edge of the content stays where it is on screen, within the bounds.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the container, clamped to its bounds.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    // Immediate moves, clamped to the bounds; they stop any scrolling.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // The same, moving over `seconds`; `attenuated` slows down towards the end.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    // Whether a timed scroll or a bounce back is running.
    bool isAutoScrolling() const { return _autoScrolling; }
    // Whether the current touch has become a drag.
    bool isDragging() const { return _trackedTouch && !_travel.isTap(); }

    // Replaces the scroll callback; an empty one removes it.
    void addEventListener(ScrollCallback callback) { _scrollCallback = std::move(callback); }

    // Every form of adding ends here and goes into the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void setContentSize(const Size& size) override;
    void update(float dt) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool isClippingTouches() const override { return true; }

    bool init() override;

protected:
    ScrollView() = default;
    // A touch on the view, or on a widget inside it, went down and is now tracked.
    virtual void onPressed(Touch*) {}
    // The tracked touch ended; `dragged` says whether it became a drag (so it was no tap).
    virtual void onReleased(Touch*, bool /*dragged*/) {}
    void raise(EventType type);

private:
    void handlePress(Touch* touch);
    // True when the tracked touch is (now) a drag.
    bool handleMove(Touch* touch);
    void handleRelease(Touch* touch);
    Vec2 minPosition() const;
    Vec2 clampToBounds(const Vec2& position, float overshoot) const;
    // Moves the container and reports what it reached.
    void moveInnerTo(const Vec2& position);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void stopAutoScroll();
    Vec2 percentPosition(float verticalPercent, float horizontalPercent) const;

    Layout* _innerContainer = nullptr;
    ScrollCallback _scrollCallback;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;

    // Compared, never dereferenced after its release.
    const Touch* _trackedTouch = nullptr;
    TouchTravel _travel;
    Vec2 _lastDragLocation;

    bool _autoScrolling = false;
    Vec2 _autoScrollStart;
    Vec2 _autoScrollTarget;
    float _autoScrollDuration = 0;
    float _autoScrollElapsed = 0;
    bool _autoScrollAttenuated = false;
};

} // namespace engine
